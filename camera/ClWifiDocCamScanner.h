#ifndef CLWIFIDOCCAMSCANNER_H
#define CLWIFIDOCCAMSCANNER_H

#include "AbsCamScanner.h"

#include <QDateTime>
#include <QHostAddress>
#include <QMap>
#include <QVector>
#include <functional>

class QTimer;
class QNetworkReply;
class QUdpSocket;

// Finds the maker's network document cameras: every 3000 ms a one-key JSON hello goes by multicast to
// 239.0.0.1:54321 from each local IPv4 address; each reply becomes a new camera record. A camera silent for more
// than 15000 ms is forgotten.
class ClWifiDocCamScanner : public AbsCamScanner
{
    Q_OBJECT
public:
    explicit ClWifiDocCamScanner(QObject* parent = nullptr);
    ~ClWifiDocCamScanner() override;

    // Value 1 and value 2 of a reply, read by the positions of its double quotes; false when it makes no camera.
    static bool parseReply(const QByteArray& datagram, QString* value1, QString* value2);
    // The camera id: value 1, a space, value 2, then "@" and the sender's address.
    static QString makeId(const QString& value1, const QString& value2, const QHostAddress& sender);

    // Largest datagram read; the rest of a longer one is discarded.
    static constexpr int kMaxDatagram = 2048;
    static constexpr qint64 kExpiryMs = 15000;
    static constexpr int kCycleMs = 3000;

    // Tests: the clock that stamps replies and expires cameras, and the local addresses to send from.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setAddressSource(std::function<QList<QHostAddress>()> source) { m_addresses = std::move(source); }
    int socketCount() const { return m_sockets.size(); }
    QList<quint16> socketPorts() const;

public slots:
    bool start() override;
    void stop() override;
    bool isScanning() const override;
    bool exist(ClCamDevice* pCamDev) override;

protected slots:
    void discoverSocket();
    void multicast();
    void processPendingDatagrams();
    void slotPostTimeout();
    void slotPostFin(QNetworkReply* reply);
    void slotReqWiFiQuality();
    void slotSetWifiQuality(QString strQuality);

private:
    void dropSockets();

    bool m_bScanning = false;
    QTimer* m_pTimer = nullptr;
    QMap<QString, int> m_boundAddresses;
    QVector<QUdpSocket*> m_sockets;
    QMap<QString, QDateTime> m_lastSeen;
    std::function<QDateTime()> m_clock;
    std::function<QList<QHostAddress>()> m_addresses;
};

#endif // CLWIFIDOCCAMSCANNER_H
