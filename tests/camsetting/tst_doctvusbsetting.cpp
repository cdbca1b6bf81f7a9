/*
 * Exercises the vendor-USB settings singleton through a camera source that the test controls.
 * initTestCase installs a lambda that reports m_info and m_bHasCamera, so each test can make the
 * camera absent, connecting or connected. Tests call teardown then setup to restart the request
 * numbering, hold the pool with PoolBlock so requests stay queued, and call waitForWorker before
 * counting QSignalSpy results. Binding a driver address with setUvcInstance makes requests
 * answered at once. Each test that binds one unbinds it again, because the singleton lives across
 * all test functions.
 */
#include "ClCamSetting.h"
#include "ClCurrentCamera.h"
#include "ClDocTvusbSetting.h"
#include "PoolBlock.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

// The vendor-USB back end: its queue and pool worker, numbering, and the local answers with a bound driver.
class TstDocTvusbSetting : public QObject
{
    Q_OBJECT
private:
    // Return value of the camera source; false makes read and write report that no connected
    // camera exists.
    bool m_bHasCamera = true;
    // Copied into every source query; tests change nConnect to make the selected camera count as
    // disconnected.
    stSettingCameraInfo m_info{ClCurrentCamera::CONNECTED, ClCurrentCamera::TYPE_DOCCAM, ClCurrentCamera::LINK_TVUSB,
                               0};
    // One instance shared by every test function, so state left by one test carries into the next
    // unless teardown and setup reset it.
    ClDocTvusbSetting* m_usb = ClDocTvusbSetting::getInstance();
    // Only its address is handed over as the bound driver; the int itself is never read here.
    int m_driver = 0;

private slots:
    void initTestCase()
    {
        // The lambda captures this, so later changes to m_info and m_bHasCamera apply on the next
        // query without registering again; it is removed in cleanupTestCase before the object goes
        // away.
        ClCurrentCamera::setSource([this](stSettingCameraInfo* info) {
            *info = m_info;
            return m_bHasCamera;
        });
        m_usb->setup();
        QVERIFY(m_usb->isConnected());
    }

    void cameraIsNeeded()
    {
        // Both refusals return 0 instead of a sequence number and log a debug line; the state is
        // restored at the end so later tests see a connected camera.
        m_bHasCamera = false;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Error: Not found any connected camera device$"));
        QCOMPARE(m_usb->read(AbsCamSetting::ID_ROTATE_GET, QVariant()), 0);
        m_bHasCamera = true;
        m_info.nConnect = ClCurrentCamera::CONNECTING;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Error: Selected camera device is disconnected$"));
        QCOMPARE(m_usb->write(AbsCamSetting::ID_ROTATE_SET, 90), 0);
        m_info.nConnect = ClCurrentCamera::CONNECTED;
    }

    // Without a driver every request is numbered, taken by the worker and discarded without a signal.
    void withoutDriverDiscarded()
    {
        // Restarting makes the first request of this test number 1.
        m_usb->teardown();
        m_usb->setup();
        QSignalSpy get(m_usb, &AbsCamSetting::onGetResultRecv);
        QSignalSpy set(m_usb, &AbsCamSetting::onSetResultRecv);
        for (int seq = 1; seq <= 3; ++seq) {
            QCOMPARE(m_usb->read(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT"), seq);
            // Waiting after each request lets the worker take it, so the queue never fills and the
            // numbers run 1, 2, 3.
            m_usb->waitForWorker();
        }
        // Gives any queued signal time to arrive before the zero count is checked.
        QTest::qWait(50);
        QCOMPARE(get.count() + set.count(), 0);
    }

    void busyQueueRefuses()
    {
        m_usb->teardown();
        m_usb->setup();
        {
            // While the pool is held, request 1 stays queued, so request 2 finds the queue full,
            // logs the vanish message and returns -1.
            PoolBlock block;
            QCOMPARE(m_usb->read(AbsCamSetting::ID_VERSION, QVariant()), 1);
            QTest::ignoreMessage(QtDebugMsg, "tvusb command vanish!");
            QCOMPARE(m_usb->read(AbsCamSetting::ID_VERSION, QVariant()), -1);
        }
        m_usb->waitForWorker();
        // Returns 3, not 2: the refused request still used up number 2.
        QCOMPARE(m_usb->read(AbsCamSetting::ID_VERSION, QVariant()), 3);
        m_usb->waitForWorker();
    }

    void teardownDiscardsQueued()
    {
        m_usb->setUvcInstance(&m_driver, 0x09a10027);
        QSignalSpy set(m_usb, &AbsCamSetting::onSetResultRecv);
        {
            PoolBlock block;
            QVERIFY(m_usb->write(AbsCamSetting::ID_FOCUS_ACTION, "AF") > 0);
            // Teardown with a request still queued disconnects at once; once the pool is released
            // the worker reports nothing for it.
            m_usb->teardown();
            QVERIFY(!m_usb->isConnected());
        }
        m_usb->waitForWorker();
        QTest::qWait(50);
        QCOMPARE(set.count(), 0);
        // Unbinding leaves later tests starting without a driver.
        m_usb->setUvcInstance(nullptr, 0);
    }

    void answersWithDriver_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expect");
        // Expected lines are "set seq id result" or "get seq id result value". Lens, iris, focus
        // and rotate give result 0 even for the unknown word "open", while quality and resolution
        // give 3.
        QTest::newRow("zoom") << 30 << QVariant("TELE") << "set 1 30 0";
        QTest::newRow("iris unknown word") << 33 << QVariant("open") << "set 1 33 0";
        QTest::newRow("focus") << 37 << QVariant("AF") << "set 1 37 0";
        QTest::newRow("rotate get") << 38 << QVariant() << "get 1 38 0 0";
        QTest::newRow("rotate set") << 39 << QVariant(180) << "set 1 39 0";
        QTest::newRow("quality") << 22 << QVariant("CURRENT") << "set 1 22 3";
        QTest::newRow("resolution") << 43 << QVariant("720P") << "set 1 43 3";
    }

    // With a bound driver, requests are answered at once; teardown and setup restart the numbering.
    void answersWithDriver()
    {
        QFETCH(int, id);
        QFETCH(QVariant, value);
        QFETCH(QString, expect);
        m_usb->teardown();
        m_usb->setup();
        m_usb->setUvcInstance(&m_driver, 0x09a10027);
        QSignalSpy get(m_usb, &AbsCamSetting::onGetResultRecv);
        QSignalSpy set(m_usb, &AbsCamSetting::onSetResultRecv);
        // write is used for every row, including the rotate get id 38, whose answer still arrives
        // as onGetResultRecv.
        QCOMPARE(m_usb->write(AbsCamSetting::eSETTING_ID(id), value), 1);
        m_usb->waitForWorker();
        QStringList seen;
        // Get signals carry four arguments and set signals three, so the two spies are formatted
        // differently.
        for (const auto& a : get)
            seen << QString("get %1 %2 %3 %4")
                        .arg(a.at(0).toUInt())
                        .arg(a.at(1).toUInt())
                        .arg(a.at(2).toUInt())
                        .arg(a.at(3).toInt());
        for (const auto& a : set)
            seen << QString("set %1 %2 %3").arg(a.at(0).toUInt()).arg(a.at(1).toUInt()).arg(a.at(2).toUInt());
        // Exactly one signal, of the expected kind, for each request.
        QCOMPARE(seen, QStringList{expect});
        m_usb->setUvcInstance(nullptr, 0);
    }

    void lensCommand_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rotated");
        QTest::addColumn<QVariant>("param1");
        QTest::addColumn<QVariant>("param2");
        // Matching is case-sensitive and on the whole word: "tele" and "xAF" give no PARAM1. For
        // id 39 the text is ignored and PARAM2 follows the rotated flag: 180 when rotated, 0
        // otherwise.
        QTest::newRow("tele") << 30 << "TELE" << false << QVariant(201) << QVariant();
        QTest::newRow("wide") << 30 << "WIDE" << false << QVariant(200) << QVariant();
        QTest::newRow("zoom stop") << 30 << "STOP" << false << QVariant(202) << QVariant();
        QTest::newRow("zoom lower case") << 30 << "tele" << false << QVariant() << QVariant();
        QTest::newRow("open") << 33 << "OPEN" << false << QVariant(300) << QVariant();
        QTest::newRow("close") << 33 << "CLOSE" << false << QVariant(301) << QVariant();
        QTest::newRow("default") << 33 << "DEFAULT" << false << QVariant(303) << QVariant();
        QTest::newRow("iris stop") << 33 << "STOP" << false << QVariant(302) << QVariant();
        QTest::newRow("near") << 37 << "NEAR" << false << QVariant(401) << QVariant();
        QTest::newRow("far") << 37 << "FAR" << false << QVariant(402) << QVariant();
        QTest::newRow("af") << 37 << "AF" << false << QVariant(400) << QVariant();
        QTest::newRow("af inside a word") << 37 << "xAF" << false << QVariant() << QVariant();
        QTest::newRow("focus stop") << 37 << "STOP" << false << QVariant(403) << QVariant();
        QTest::newRow("rotated") << 39 << "" << true << QVariant(502) << QVariant(180);
        QTest::newRow("back") << 39 << "" << false << QVariant(502) << QVariant(0);
    }

    void lensCommand()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(bool, rotated);
        QFETCH(QVariant, param1);
        QFETCH(QVariant, param2);
        // Static, so neither a driver nor the queue is involved.
        const TV_CMD cmd = ClDocTvusbSetting::lensCommand(id, text, rotated);
        QVERIFY(TvCmd::is(cmd, TvCmdId::UVC_LENS));
        // Rows with QVariant() expect value() to give an invalid variant for that key.
        QCOMPARE(cmd.value(TvCmdKey::PARAM1), param1);
        QCOMPARE(cmd.value(TvCmdKey::PARAM2), param2);
    }

    void timeoutOnlyLogs()
    {
        QTest::ignoreMessage(QtDebugMsg, "tvusb command timeout");
        // Only the log line is checked; no signal is expected.
        m_usb->slotPostTimeout();
    }

    void cleanupTestCase()
    {
        // The worker must be finished before the source lambda, which captures this, is removed.
        m_usb->teardown();
        m_usb->waitForWorker();
        ClCurrentCamera::setSource(nullptr);
    }
};

QTEST_GUILESS_MAIN(TstDocTvusbSetting)
#include "tst_doctvusbsetting.moc"
