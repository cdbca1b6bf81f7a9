#ifndef ABSCAMSCANNER_H
#define ABSCAMSCANNER_H

#include <QObject>
#include <QString>

class ClCamDevice;

// A camera scanner. Every scan result is a new camera object without parent, handed over by signal.
class AbsCamScanner : public QObject
{
    Q_OBJECT

public:
    explicit AbsCamScanner(QObject* parent = nullptr);

    QString name() const { return m_strName; }
    void setName(const QString& strName) { m_strName = strName; }

public slots:
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isScanning() const = 0;
    virtual bool exist(ClCamDevice* pCamDev);

signals:
    void sigDeviceScanned(ClCamDevice* pCamDev);
    void sigReqConnect(ClCamDevice* pCamDev);
    void sigWiFiQuality(QString clStrDeviceID, qint32 lSignalLevel);

protected:
    // Hand a new camera over through the signal; the camera is freed when nobody receives it.
    void announceScanned(ClCamDevice* pCamDev);
    void announceReqConnect(ClCamDevice* pCamDev);

private:
    QString m_strName;
};

#endif // ABSCAMSCANNER_H
