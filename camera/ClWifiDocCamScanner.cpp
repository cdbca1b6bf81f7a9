/*
 * Finds network document cameras by multicasting a hello datagram on a timer from one UDP socket
 * per local IPv4 address. The replies are parsed into camera records and announced to the
 * registry. m_lastSeen maps each camera id to the time it last replied. Entries older than
 * kExpiryMs are dropped each cycle, and exist() answers from this map. While the map is empty, the
 * sockets are rebuilt every cycle.
 */
#include "ClWifiDocCamScanner.h"

#include "ClCamDevice.h"
#include "WifiHello.h"

#include <QDebug>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

ClWifiDocCamScanner::ClWifiDocCamScanner(QObject* parent)
    : AbsCamScanner(parent)
    , m_pTimer(new QTimer)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_addresses([] { return QNetworkInterface::allAddresses(); })
{
    m_pTimer->setInterval(kCycleMs);
    connect(m_pTimer, &QTimer::timeout, this, &ClWifiDocCamScanner::multicast);
}

ClWifiDocCamScanner::~ClWifiDocCamScanner()
{
    delete m_pTimer;
}

bool ClWifiDocCamScanner::start()
{
    // The sockets are made only once. Later cycles add or rebuild them in multicast().
    if (m_sockets.isEmpty())
        discoverSocket();
    m_bScanning = true;
    m_pTimer->start();
    return true;
}

void ClWifiDocCamScanner::stop()
{
    m_bScanning = false;
    m_pTimer->stop();
}

bool ClWifiDocCamScanner::isScanning() const
{
    return m_bScanning;
}

bool ClWifiDocCamScanner::exist(ClCamDevice* pCamDev)
{
    // True while the camera's last reply has not yet expired.
    return pCamDev && m_lastSeen.contains(pCamDev->info.strId);
}

QList<quint16> ClWifiDocCamScanner::socketPorts() const
{
    QList<quint16> ports;
    for (QUdpSocket* s : m_sockets)
        ports << s->localPort();
    return ports;
}

void ClWifiDocCamScanner::discoverSocket()
{
    for (const QHostAddress& addr : m_addresses()) {
        const QString text = addr.toString();
        // The address text is the key, so each address gets at most one socket across calls.
        if (m_boundAddresses.contains(text))
            continue;
        if (addr.protocol() != QAbstractSocket::IPv4Protocol || addr.isLoopback())
            continue;
        auto* socket = new QUdpSocket(this);
        // Port 0 lets the system pick a free port. An address that cannot be bound is skipped this
        // time and tried again on a later call.
        if (!socket->bind(addr, 0)) {
            delete socket;
            continue;
        }
        connect(socket, &QUdpSocket::readyRead, this, &ClWifiDocCamScanner::processPendingDatagrams);
        m_sockets.append(socket);
        m_boundAddresses.insert(text, 0);
    }
}

void ClWifiDocCamScanner::dropSockets()
{
    for (QUdpSocket* s : qAsConst(m_sockets)) {
        disconnect(s, &QUdpSocket::readyRead, this, &ClWifiDocCamScanner::processPendingDatagrams);
        delete s;
    }
    m_sockets.clear();
    m_boundAddresses.clear();
}

void ClWifiDocCamScanner::multicast()
{
    static const QHostAddress mcastGroupAddress(QString::fromLatin1(WifiHello::kGroup));
    static const QByteArray datagram = WifiHello::datagram();

    m_bScanning = false;
    const QDateTime now = m_clock();
    for (auto it = m_lastSeen.begin(); it != m_lastSeen.end();) {
        // An entry expires once its last reply is more than kExpiryMs older than the current
        // clock.
        if (it.value().msecsTo(now) > kExpiryMs)
            it = m_lastSeen.erase(it);
        else
            ++it;
    }
    // While no camera answers the sockets are made anew each cycle, so local addresses that came or went count.
    if (m_lastSeen.isEmpty())
        dropSockets();
    // While cameras still answer, only addresses not yet bound get new sockets.
    discoverSocket();
    for (QUdpSocket* s : qAsConst(m_sockets))
        s->writeDatagram(datagram, mcastGroupAddress, WifiHello::kPort);
}

bool ClWifiDocCamScanner::parseReply(const QByteArray& datagram, QString* value1, QString* value2)
{
    const int nul = datagram.indexOf('\0');
    const QString text = QString::fromUtf8(nul >= 0 ? datagram.left(nul) : datagram);
    QVector<int> quotes;
    // The scan starts at index 1, so a quote at index 0 is not counted. Only the first eight
    // quotes matter.
    for (int i = 1; i < text.size() && quotes.size() < 8; ++i) {
        if (text.at(i) == QLatin1Char('"'))
            quotes.append(i);
    }
    // For {"m":"X","n":"Y"} the quotes sit at 1,3,5,7,9,11,13,15. value1 is the text between the
    // 3rd and 4th quotes ("X"), and value2 is between the 7th and 8th ("Y"). With only seven
    // quotes, value2 runs to the end of the text.
    if (quotes.size() < 7)
        return false;
    *value1 = text.mid(quotes[2] + 1, quotes[3] - quotes[2] - 1);
    *value2 = quotes.size() >= 8 ? text.mid(quotes[6] + 1, quotes[7] - quotes[6] - 1) : text.mid(quotes[6] + 1);
    return true;
}

QString ClWifiDocCamScanner::makeId(const QString& value1, const QString& value2, const QHostAddress& sender)
{
    // The sender's address is part of the id, so the same name from two addresses makes two
    // cameras.
    return value1 + QLatin1Char(' ') + value2 + QLatin1Char('@') + sender.toString();
}

void ClWifiDocCamScanner::processPendingDatagrams()
{
    // The loop runs over a copy of the list, so a change to m_sockets during an announcement does
    // not change which sockets this call reads.
    const QVector<QUdpSocket*> sockets = m_sockets;
    for (QUdpSocket* socket : sockets) {
        while (socket->hasPendingDatagrams()) {
            // A datagram longer than kMaxDatagram is cut to that size by readDatagram, and the
            // rest of it is lost.
            QByteArray buffer(kMaxDatagram, Qt::Uninitialized);
            QHostAddress sender;
            const qint64 n = socket->readDatagram(buffer.data(), buffer.size(), &sender);
            if (n < 0)
                break;
            buffer.truncate(int(n));
            QString value1, value2;
            // A datagram that does not parse is dropped, and reading goes on with the next one.
            if (!parseReply(buffer, &value1, &value2))
                continue;

            auto* cam = new ClCamDevice();
            ClCamDevice::stCameraInfo& info = cam->info;
            info.nConnState = 0;
            info.nCamType = 2;
            info.nLink = 0;
            info.strId = makeId(value1, value2, sender);
            info.strName = value1 + QLatin1Char(' ') + value2;
            info.strLabel = value2;
            info.ulIpv4 = sender.toIPv4Address();
            info.dtLastSeen = m_clock();
            info.bActive = false;
            info.bLost = false;
            info.bAvailable = true;
            // The id and time are read before announceScanned, which takes the device, so cam is
            // not touched afterwards.
            const QString id = info.strId;
            const QDateTime seen = info.dtLastSeen;
            announceScanned(cam);
            m_lastSeen.insert(id, seen);
        }
    }
    m_bScanning = false;
}

void ClWifiDocCamScanner::slotPostTimeout()
{
    // Only clears the scanning flag.
    m_bScanning = false;
}

void ClWifiDocCamScanner::slotPostFin(QNetworkReply* reply)
{
    Q_UNUSED(reply);
}

void ClWifiDocCamScanner::slotReqWiFiQuality() {}

void ClWifiDocCamScanner::slotSetWifiQuality(QString strQuality)
{
    Q_UNUSED(strQuality);
}
