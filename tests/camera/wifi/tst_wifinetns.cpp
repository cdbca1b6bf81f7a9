#include "ClCamDevice.h"
#include "ClCamScanner.h"
#include "ClVisualPresenter.h"
#include "ClWifiDocCamScanner.h"
#include "SimNetCamProcess.h"

#include <QNetworkInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

// Network discovery on the real path: the viewer namespace multicasts, the simulated camera in the camera
// namespace answers, the registry takes the camera, the TCP probe connects it, and the keep-alive notices its loss.
class TstWifiNetns : public QObject
{
    Q_OBJECT
private:
    SimNetCamProcess m_cam;
    QString m_viewerItf;

    static ClCamDevice* findCamera(const QString& label)
    {
        for (ClCamDevice* cam : ClCamScanner::getInstance()->m_camList) {
            if (cam->info.nLink == ClCamDevice::eLINK_NETWORK && cam->info.strLabel == label)
                return cam;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        if (!SimNetCamProcess::inHarness())
            QSKIP("needs the network namespace harness");
        for (const QNetworkInterface& itf : QNetworkInterface::allInterfaces()) {
            if (itf.name().startsWith("pxgv"))
                m_viewerItf = itf.name();
        }
        QVERIFY(!m_viewerItf.isEmpty());
        QVERIFY(m_cam.start({"--value1", "TAVO", "--value2", "DC-NET1"}));
    }

    // The camera ended cleanly, also when a test stopped before ending it itself.
    void cleanupTestCase() { QVERIFY(m_cam.stop()); }

    void expiryAndSocketRebuilding()
    {
        ClWifiDocCamScanner scanner;
        QDateTime now = QDateTime::currentDateTime();
        scanner.setClock([&now] { return now; });
        QList<ClCamDevice*> scanned;
        connect(&scanner, &AbsCamScanner::sigDeviceScanned, this, [&scanned](ClCamDevice* c) { scanned << c; });

        QVERIFY(scanner.start());
        QCOMPARE(scanner.socketCount(), 1); // 192.0.2.1 only: loopback gets none
        QMetaObject::invokeMethod(&scanner, "multicast");
        QTRY_COMPARE(scanned.count(), 1);
        const QList<quint16> first = scanner.socketPorts();
        ClCamDevice* cam = scanned.at(0);
        const QString id = cam->info.strId;
        QCOMPARE(id, QString("TAVO DC-NET1@") + SimNetCamProcess::cameraAddress());
        QCOMPARE(cam->info.strName, QString("TAVO DC-NET1"));
        QCOMPARE(cam->info.strLabel, QString("DC-NET1"));
        QCOMPARE(QHostAddress(cam->info.ulIpv4).toString(), SimNetCamProcess::cameraAddress());
        QCOMPARE(cam->info.nCamType, int(ClCamDevice::eTYPE_UNCLASSIFIED));
        QVERIFY(cam->info.bAvailable);
        ClCamDevice probe;
        probe.info.strId = id;
        QVERIFY(scanner.exist(&probe));

        m_cam.command("answer off");
        // A known camera keeps the sockets; exactly 15000 ms of silence still counts as present.
        now = now.addMSecs(15000);
        QMetaObject::invokeMethod(&scanner, "multicast");
        QCOMPARE(scanner.socketPorts(), first);
        QVERIFY(scanner.exist(&probe));
        now = now.addMSecs(1);
        QMetaObject::invokeMethod(&scanner, "multicast");
        QVERIFY(!scanner.exist(&probe));
        // No camera known: the sockets were made anew.
        QCOMPARE(scanner.socketCount(), 1);
        QVERIFY(scanner.socketPorts() != first);
        m_cam.command("answer on");
        qDeleteAll(scanned);
    }

    void oneHelloPerLocalAddress()
    {
        QProcess ip;
        ip.start("ip", {"addr", "add", "192.0.2.3/24", "dev", m_viewerItf});
        QVERIFY(ip.waitForFinished(5000));
        QCOMPARE(ip.exitCode(), 0);
        m_cam.command("status"); // collects the hellos seen so far
        const int before = m_cam.hellosFrom().size();
        {
            ClWifiDocCamScanner scanner;
            connect(&scanner, &AbsCamScanner::sigDeviceScanned, this, [](ClCamDevice* c) { c->deleteLater(); });
            scanner.start();
            QCOMPARE(scanner.socketCount(), 2);
            QMetaObject::invokeMethod(&scanner, "multicast");
            QTest::qWait(500);
            m_cam.command("status");
        }
        QStringList from = m_cam.hellosFrom().mid(before);
        from.sort();
        QCOMPARE(from, QStringList({"192.0.2.1", "192.0.2.3"}));
        ip.start("ip", {"addr", "del", "192.0.2.3/24", "dev", m_viewerItf});
        QVERIFY(ip.waitForFinished(5000));
    }

    void discoveredConnectedAndLost()
    {
        ClCamScanner* registry = ClCamScanner::getInstance();
        ClVisualPresenter* presenter = ClVisualPresenter::getInstance();
        registry->startScan();
        QTRY_VERIFY_WITH_TIMEOUT(findCamera("DC-NET1") != nullptr, 10000);
        ClCamDevice* cam = findCamera("DC-NET1");
        QCOMPARE(cam->info.nCamType, int(ClCamDevice::eTYPE_DOCCAM));
        QVERIFY(registry->exist(cam));

        QSignalSpy lost(presenter, &ClVisualPresenter::disconnected);
        cam->connect(); // TCP probe to port 554 in the camera namespace
        QCOMPARE(cam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTING));
        QTRY_COMPARE_WITH_TIMEOUT(cam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTED), 20000);
        QCOMPARE(presenter->device(), cam);
        QVERIFY(cam->isConnected());

        // The camera host goes away: the probe connection closes and the keep-alive notices within a cycle.
        QVERIFY(m_cam.stop());
        QTRY_VERIFY_WITH_TIMEOUT(lost.count() >= 1 || cam->info.nConnState == 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(cam->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED), 10000);
        QVERIFY(!cam->info.bAvailable);
        registry->stopScan();
    }
};

QTEST_MAIN(TstWifiNetns)
#include "tst_wifinetns.moc"
