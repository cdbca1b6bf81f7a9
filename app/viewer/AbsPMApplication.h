#ifndef ABSPMAPPLICATION_H
#define ABSPMAPPLICATION_H

#include <QObject>
#include <QString>

class ClSpread;

// The start-up frame shared by the maker's programs: settings identity, translator, single-instance check and
// the splash. GUI thread only.
class AbsPMApplication : public QObject
{
    Q_OBJECT

public:
    explicit AbsPMApplication(QObject* parent = nullptr);
    ~AbsPMApplication() override;

    virtual int startup_sequence() = 0;
    virtual QString getErrorString();
    virtual void supportLocalize();
    virtual bool supportedAppCheck(QString strKey);
    virtual void supportedAppSetting();
    virtual void showSpread();
    virtual void hideSpread();
    virtual bool createObjects() = 0;

protected:
    QString m_strError;
    ClSpread* m_pSpread = nullptr;
};

#endif // ABSPMAPPLICATION_H
