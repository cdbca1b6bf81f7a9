/*
 * Tests ClWifiDocCamScanner's reply parsing, the id it builds for a camera, the escaping of names
 * in log text, the hello datagram, and start and stop with only loopback and IPv6 addresses.
 * parseReply counts double quotes and takes its two values from between them, so the rows vary the
 * quote count, NUL bytes and a leading quote.
 */
#include "CamLogLine.h"
#include "ClCamDevice.h"
#include "ClWifiDocCamScanner.h"
#include "WifiHello.h"

#include <QtTest>

// Reply parsing and the camera record built from a reply.
template <size_t N>
QByteArray raw(const char (&s)[N])
{
    // N - 1 drops the literal's closing NUL but keeps any NUL inside it, where a QByteArray built
    // from a plain char pointer would stop.
    return QByteArray(s, int(N - 1));
}

class TstWifiScanner : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void parseReply_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("made");
        QTest::addColumn<QString>("value1");
        QTest::addColumn<QString>("value2");
        QTest::newRow("well formed") << QByteArray("{\"MODEL\": \"TAVO\", \"NAME\": \"DC-1\"}") << true << "TAVO" << "DC-1";
        QTest::newRow("more members") << QByteArray("{\"a\":\"x\",\"b\":\"y\",\"c\":\"z\"}") << true << "x" << "y";
        QTest::newRow("single member, four quotes") << QByteArray("{\"MODEL\": \"TAVO\"}") << false << "" << "";
        // With no eighth quote, the second value runs to the end of the datagram.
        QTest::newRow("exactly seven quotes") << QByteArray("{\"a\": \"x\", \"b\": \"rest of it}") << true << "x"
                                              << "rest of it}";
        // The NUL ends the text before the seventh quote, so no record is made.
        QTest::newRow("NUL before the seventh quote") << raw("{\"a\": \"x\", \"b\0\": \"y\"}") << false << ""
                                                      << "";
        // Bytes after a NUL that follows the eighth quote are ignored.
        QTest::newRow("NUL after the eighth quote") << raw("{\"a\": \"x\", \"b\": \"y\"}\0junk") << true << "x"
                                                    << "y";
        // A quote at position 0 is not counted.
        QTest::newRow("quote at position 0") << QByteArray("\"{\"a\": \"x\", \"b\": \"y\"}") << true << "x" << "y";
        QTest::newRow("empty values") << QByteArray("{\"a\":\"\",\"b\":\"\"}") << true << "" << "";
        QTest::newRow("utf-8 names") << QString("{\"a\": \"書画カメラ\", \"b\": \"教室1\"}").toUtf8() << true << "書画カメラ"
                                     << "教室1";
        QTest::newRow("empty") << QByteArray() << false << "" << "";
    }
    // clang-format on

    void parseReply()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, made);
        QFETCH(QString, value1);
        QFETCH(QString, value2);
        QString v1, v2;
        QCOMPARE(ClWifiDocCamScanner::parseReply(datagram, &v1, &v2), made);
        if (made) {
            QCOMPARE(v1, value1);
            QCOMPARE(v2, value2);
        }
    }

    void idsOfTwoCamerasNeverRunTogether()
    {
        // Without a separator "A B1" from 92.168.0.2 and "A B" from 192.168.0.2 would share one id.
        const QString a = ClWifiDocCamScanner::makeId("A", "B1", QHostAddress("92.168.0.2"));
        const QString b = ClWifiDocCamScanner::makeId("A", "B", QHostAddress("192.168.0.2"));
        QVERIFY(a != b);
        // The @ keeps the name apart from the address.
        QCOMPARE(b, QString("A B@192.168.0.2"));
    }

    void namesAreLoggedAsData()
    {
        // The newline is written as \x0a, so a name cannot start a log line of its own.
        QCOMPARE(camLogText("DC-1\n12:00:00.000 [forged:1] Connected to X"),
                 QString("DC-1\\x0a12:00:00.000 [forged:1] Connected to X"));
        // Control characters and U+2028 are escaped, with four hex digits above 0xff; other
        // non-ASCII text is kept.
        QCOMPARE(camLogText(QString("a\rb\x7f") + QChar(0x2028) + "書"), QString("a\\x0db\\x7f\\x2028書"));
    }

    void helloDatagram()
    {
        QCOMPARE(WifiHello::datagram(), QByteArray("{\"HELLO\": \"DOCCAMSEARCH\"}"));
        // 25 bytes: the datagram carries no terminating NUL.
        QCOMPARE(WifiHello::datagram().size(), 25);
    }

    void startStopWithoutSending()
    {
        ClWifiDocCamScanner s;
        s.setAddressSource([] { return QList<QHostAddress>{QHostAddress::LocalHost, QHostAddress("::1")}; });
        QVERIFY(!s.isScanning());
        QVERIFY(s.start());
        QVERIFY(s.isScanning());
        QCOMPARE(s.socketCount(), 0); // loopback and IPv6 get no socket
        s.stop();
        QVERIFY(!s.isScanning());
        ClCamDevice cam;
        QVERIFY(!s.exist(&cam));
        // Null and unknown cameras both count as absent.
        QVERIFY(!s.exist(nullptr));
    }
};

QTEST_GUILESS_MAIN(TstWifiScanner)
#include "tst_wifiscanner.moc"
