/*
 * Tests the extension-unit tunnel. requestExtension packs UTF-8 text into a 256-byte block, writes
 * it to unit 3 selector 2 and then reads a 64-byte status from selector 4. resultExtension reads
 * the status and then the 256-byte reply from selector 3, and decodes the text. The tests run
 * through the rig's direct port and through V4l2UvcPort over FakeV4l2Io. They also check that a
 * request in flight on a worker thread keeps the shared control object alive after the driver is
 * deleted, and that tunnel and presenter codes work together across threads.
 */
#include "ClUvcTunnel.h"
#include "FakeV4l2Io.h"
#include "UvcDriverRig.h"
#include "UvcLogCatcher.h"
#include "V4l2UvcPort.h"

#include <QtTest>

#include <condition_variable>
#include <thread>

// The extension-unit tunnel of the UVC driver on the simulated camera.
class TstUvcTunnel : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<UvcDriverRig> m_rig;
    FakeUvcCamera* cam() { return m_rig->cam.get(); }
    ClUvcDriver* drv() { return m_rig->driver.get(); }

private slots:
    void init()
    {
        m_rig = std::make_unique<UvcDriverRig>();
        QVERIFY(m_rig->open());
    }

    void requestBlockAndStatus()
    {
        // 22 x's plus the 8 characters of {"m":""} make 30 bytes.
        const QString text = QStringLiteral("{\"m\":\"%1\"}").arg(QString(22, QLatin1Char('x'))); // 30 bytes
        QCOMPARE(text.toUtf8().size(), 30);
        QVERIFY(drv()->requestExtension(text));
        const auto log = cam()->log();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].bmRequestType, uint8_t(0x21));
        QCOMPARE(log[0].bRequest, uint8_t(0x01));
        QCOMPARE(log[0].wValue, uint16_t(0x0200));
        QCOMPARE(log[0].wIndex, uint16_t(0x0300));
        QCOMPARE(log[0].wLength, uint16_t(256));
        const QByteArray block = log[0].data;
        QCOMPARE(block.size(), 256);
        // The block header is a 0 byte, then the text length in bytes; the text starts at offset
        // 2.
        QCOMPARE(int(uint8_t(block[0])), 0);
        QCOMPARE(int(uint8_t(block[1])), 30);
        QCOMPARE(block.mid(2, 30), text.toUtf8());
        QCOMPARE(block.mid(32), QByteArray(224, '\0'));
        // The status read follows the write at once, on selector 4 with 64 bytes.
        QCOMPARE(log[1].bRequest, uint8_t(0x81));
        QCOMPARE(log[1].wValue, uint16_t(0x0400));
        QCOMPARE(log[1].wLength, uint16_t(64));
    }

    void statusThenReply()
    {
        // The simulated camera answers with the text of the last request.
        QVERIFY(drv()->requestExtension(QStringLiteral("ping")));
        cam()->clearLog();
        QString text = QStringLiteral("old");
        // On success, the previous content of text is replaced.
        QVERIFY(drv()->resultExtension(text));
        QCOMPARE(text, QStringLiteral("ping"));
        const auto log = cam()->log();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].selector(), 4);
        QCOMPARE(log[0].wLength, uint16_t(64));
        QCOMPARE(log[1].selector(), 3);
        QCOMPARE(log[1].wLength, uint16_t(256));
    }

    void utf8BothWays()
    {
        // The length byte counts UTF-8 bytes, not characters.
        const QString text = QStringLiteral("{\"name\":\"B\u00fchne \u6559\u5ba4\"}");
        QVERIFY(drv()->requestExtension(text));
        QCOMPARE(cam()->lastRequestBlock().mid(2, text.toUtf8().size()), text.toUtf8());
        QString reply;
        QVERIFY(drv()->resultExtension(reply));
        QCOMPARE(reply, text);
    }

    void replyEndsAtNulOrBlockEnd()
    {
        QByteArray block(256, '\0');
        const QByteArray forty(40, 'x');
        // The 40 x's fill offsets 2 to 41, so offset 42 is the zero that ends the text.
        block.replace(2, 40, forty);
        block[43] = 'y'; // after the zero byte: not part of the text
        cam()->setNextReplyBlock(block);
        QString text;
        QVERIFY(drv()->resultExtension(text));
        QCOMPARE(text, QString(forty));

        QByteArray full(256, 'z');
        cam()->setNextReplyBlock(full);
        QVERIFY(drv()->resultExtension(text));
        // A block with no zero gives all 254 bytes from offset 2 to the end.
        QCOMPARE(text.size(), 254);
    }

    void lengthLimit()
    {
        UvcLogCatcher logs;
        // 254 bytes is the largest text accepted: the block stays 256 bytes with 254 in the length
        // byte.
        QVERIFY(drv()->requestExtension(QString(254, QLatin1Char('a'))));
        QCOMPARE(cam()->lastRequestBlock().size(), 256);
        QCOMPARE(int(uint8_t(cam()->lastRequestBlock()[1])), 254);
        cam()->clearLog();
        // Oversize text is rejected before anything is sent, and each rejection logs one line.
        QVERIFY(!drv()->requestExtension(QString(255, QLatin1Char('a'))));
        // 128 two-byte characters are 256 bytes in UTF-8.
        QVERIFY(!drv()->requestExtension(QString(128, QChar(0x00e9))));
        QVERIFY(cam()->log().isEmpty());
        QCOMPARE(logs.lines().size(), 2);
        QVERIFY(logs.lines()[0].startsWith("CameraControl requestExtension:"));
        // requestBlock answers an empty array for text that does not fit.
        QVERIFY(ClUvcTunnel::requestBlock(QString(255, QLatin1Char('a'))).isEmpty());
    }

    void refusedWriteSkipsStatus()
    {
        UvcLogCatcher logs;
        // With the write refused, the status is not read, so only one request is logged.
        cam()->refuse(3, 2);
        QVERIFY(!drv()->requestExtension(QStringLiteral("{}")));
        QCOMPARE(cam()->log().size(), 1);
        QVERIFY(logs.lines().contains("CameraControl requestExtension: failure"));
    }

    void refusedStatusFailsRequest()
    {
        // A refused status read fails the whole request, although the write went through.
        cam()->refuse(3, 4);
        QVERIFY(!drv()->requestExtension(QStringLiteral("{}")));
    }

    void refusedReplyKeepsText()
    {
        UvcLogCatcher logs;
        cam()->refuse(3, 3);
        QString text = QStringLiteral("kept");
        QVERIFY(!drv()->resultExtension(text));
        QCOMPARE(text, QStringLiteral("kept"));
        QVERIFY(logs.lines().contains("CameraControl resultExtension: failure"));
        // A status block that cannot be read does not matter.
        cam()->refuse(3, 4);
        UvcDriverRig rig;
        QVERIFY(rig.open());
        rig.cam->refuse(3, 4);
        // On a fresh rig, a refused status read still lets resultExtension succeed.
        QVERIFY(rig.driver->resultExtension(text));
    }

    void noCameraSendsNothing()
    {
        // A rig that was never opened has no control object, so both calls fail without sending
        // anything.
        UvcDriverRig rig;
        QString text = QStringLiteral("kept");
        QVERIFY(!rig.driver->requestExtension(QStringLiteral("{}")));
        QVERIFY(!rig.driver->resultExtension(text));
        QCOMPARE(text, QStringLiteral("kept"));
        QVERIFY(rig.cam->log().isEmpty());
    }

    void throughTheV4l2Node()
    {
        auto io = std::make_shared<FakeV4l2Io>();
        // FakeV4l2Io passes extension queries on to the rig's camera.
        io->setExtensionCamera(m_rig->cam);
        m_rig->driver->setPortOpener([io](const QString&) { return std::make_shared<V4l2UvcPort>(io); });
        // The new opener applies only when a device is next found, so searchDevice runs again.
        QVERIFY(m_rig->driver->searchDevice());
        QVERIFY(drv()->requestExtension(QStringLiteral("{\"a\":1}")));
        QString text;
        QVERIFY(drv()->resultExtension(text));
        QCOMPARE(text, QStringLiteral("{\"a\":1}"));
        // A camera whose reply control has another length: uvcvideo refuses the size.
        m_rig->cam->setControl(3, 3, 64, 0, 0, 0, 0);
        QVERIFY(!drv()->resultExtension(text));
    }

    // The worker thread's request keeps the control object alive while the driver goes away.
    void requestInFlightOutlivesTheDriver()
    {
        std::mutex m;
        std::condition_variable cv;
        bool inside = false;
        bool release = false;
        // The hook signals "inside" and blocks the write to selector 2 until the test releases it.
        cam()->setRequestHook([&](const UvcDevRequest& r) {
            if (r.selector() != 2)
                return;
            std::unique_lock<std::mutex> lock(m);
            inside = true;
            cv.notify_all();
            cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
        });
        // The weak pointer observes the control object's lifetime without holding it.
        std::weak_ptr<UVCCameraControl> control = drv()->cameraControl();
        // The rig gives up ownership, so the test alone deletes the driver.
        ClUvcDriver* driver = m_rig->driver.release();
        std::atomic<bool> result{false};
        std::thread worker([driver, &result] { result = driver->requestExtension(QStringLiteral("{}")); });
        {
            std::unique_lock<std::mutex> lock(m);
            QVERIFY(cv.wait_for(lock, std::chrono::seconds(5), [&] { return inside; }));
        }
        delete driver;
        // The blocked call still holds the control object after the driver is gone.
        QVERIFY(!control.expired());
        {
            std::lock_guard<std::mutex> lock(m);
            release = true;
        }
        cv.notify_all();
        worker.join();
        QVERIFY(result);
        // Once the call returns, the last owner is gone.
        QVERIFY(control.expired());
        // The hook refers to locals of this test, so it is removed here.
        cam()->setRequestHook(nullptr);
    }

    // Presenter codes on the GUI thread and the tunnel on a worker thread share the control object.
    void tunnelAndCodesTogether()
    {
        std::atomic<int> ok{0};
        // Fifty request and reply pairs on the worker run alongside fifty zoom writes on this
        // thread, and every pair must succeed.
        std::thread worker([&] {
            for (int i = 0; i < 50; ++i) {
                QString text;
                if (drv()->requestExtension(QStringLiteral("{\"n\":%1}").arg(i)) && drv()->resultExtension(text))
                    ++ok;
            }
        });
        for (int i = 0; i < 50; ++i) {
            long v = i;
            drv()->commandPresenter(204, &v, nullptr, nullptr);
        }
        worker.join();
        QCOMPARE(ok.load(), 50);
    }
};

QTEST_GUILESS_MAIN(TstUvcTunnel)
#include "tst_uvctunnel.moc"
