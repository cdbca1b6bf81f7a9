/*
 * Drives the UVC settings singleton against a simulated camera owned by UvcDriverRig. The tests
 * cover request numbering, the queue of one, the request and reply transfers on unit 3 and their
 * retries, per-product routing, the time-out path and handing the driver back. bind builds a rig
 * for a product, opens it, sets a default OK reply and then hands the driver over. init restarts
 * the back end and restores the retry delay and time-out before each test. cleanup unbinds, tears
 * down and settles before it destroys the rig. Collector records each result with its receiving
 * thread, settle drains the worker and posted events, and Gate holds a camera transfer mid-flight.
 */
#include "ClCamSetting.h"
#include "ClCurrentCamera.h"
#include "ClDocUvcSetting.h"
#include "ClUvcModelTable.h"
#include "PoolBlock.h"
#include "UvcDriverRig.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <thread>

namespace {

// Turns a result value into text for comparison. An invalid value becomes "invalid", a JSON object
// becomes compact JSON such as {"flag":true,"max":7,"min":0,"pos":3}, and anything else goes
// through toString.
QString describe(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("invalid");
    if (v.userType() == QMetaType::QJsonObject)
        return QString::fromUtf8(QJsonDocument(v.toJsonObject()).toJson(QJsonDocument::Compact));
    return v.toString();
}

// Results as the GUI thread receives them, with the thread each arrived on.
class Collector : public QObject
{
public:
    // Appended in the same slot as threads, so entry i of each list belongs to the same result.
    QStringList seen;
    QList<QThread*> threads;

    // The receiver is this, so a signal emitted on another thread is queued and its lambda runs on
    // the collector's thread, the GUI thread, once events are processed.
    explicit Collector(AbsCamSetting* from)
    {
        connect(from, &AbsCamSetting::onGetResultRecv, this,
                [this](quint32 s, quint32 i, quint32 r, const QVariant& v) {
                    threads << QThread::currentThread();
                    seen << QStringLiteral("get %1 %2 %3 %4").arg(s).arg(i).arg(r).arg(describe(v));
                });
        connect(from, &AbsCamSetting::onSetResultRecv, this, [this](quint32 s, quint32 i, quint32 r) {
            threads << QThread::currentThread();
            seen << QStringLiteral("set %1 %2 %3").arg(s).arg(i).arg(r);
        });
    }
};

// A gate a camera request waits at until the test opens it.
struct Gate
{
    // inside is set by the blocked transfer and open by the test; both are read only under m.
    std::mutex m;
    std::condition_variable cv;
    bool inside = false;
    bool open = false;

    // Sets inside and notifies before blocking so waitInside can return; the wait ends after 10 s
    // even if release never comes, so a failing test cannot hang for ever.
    void wait()
    {
        std::unique_lock<std::mutex> l(m);
        inside = true;
        cv.notify_all();
        cv.wait_for(l, std::chrono::seconds(10), [this] { return open; });
    }
    // Returns false if no transfer reached the gate within 10 s.
    bool waitInside()
    {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, std::chrono::seconds(10), [this] { return inside; });
    }
    void release()
    {
        std::lock_guard<std::mutex> l(m);
        open = true;
        cv.notify_all();
    }
};

} // namespace

// The UVC back end on the simulated UVC camera: its queue of one, the extension-unit exchange with its
// retries, the four products and their special cases, the presenter codes and the driver's hand-over.
class TstDocUvcSetting : public QObject
{
    Q_OBJECT
private:
    // One instance shared by every test function; init and cleanup reset it around each one.
    ClDocUvcSetting* m_uvc = ClDocUvcSetting::getInstance();
    bool m_bHasCamera = true;
    stSettingCameraInfo m_info{ClCurrentCamera::CONNECTED, ClCurrentCamera::TYPE_DOCCAM, ClCurrentCamera::LINK_UVC, 0};
    // Owns the driver and the fake camera; cleanup resets it only after unbinding and teardown.
    std::unique_ptr<UvcDriverRig> m_rig;

    void bind(quint16 product)
    {
        // The product is printed as four hex digits, so 0x20 gives "/dev/video2:09a10020".
        const QString id = QStringLiteral("/dev/video2:09a1%1").arg(product, 4, 16, QLatin1Char('0'));
        m_rig = std::make_unique<UvcDriverRig>(id, product);
        QVERIFY(m_rig->open());
        // Every test starts from a success reply; tests that need another reply call replyWith
        // after bind.
        replyWith(R"({"id": 1, "jsonrpc": "2.0", "result": [{"CODE": 0, "MESSAGE": "OK"}]})");
        m_uvc->setUvcInstance(m_rig->driver.get(), product);
    }
    FakeUvcCamera* cam() { return m_rig->cam.get(); }
    void replyWith(const QByteArray& text)
    {
        // The same text answers every request whatever it contains; an empty array makes an empty
        // reply.
        cam()->setReplyFunction([text](const QByteArray&) { return text; });
    }
    // Lets the worker finish and the GUI thread receive what it sent.
    void settle()
    {
        m_uvc->waitForWorker();
        // Delivers the queued result emissions to any Collector before the test checks them.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Counts logged transfers on unit 3 for a selector; the tests read selector 2 as request
    // transfers and selector 3 as reply reads.
    int requestsOn(int selector) { return cam()->logFor(3, selector).size(); }

private slots:
    void initTestCase()
    {
        ClCurrentCamera::setSource([this](stSettingCameraInfo* info) {
            *info = m_info;
            return m_bHasCamera;
        });
    }

    void init()
    {
        m_bHasCamera = true;
        m_info.nConnect = ClCurrentCamera::CONNECTED;
        // A short retry delay keeps retrying tests quick; retries sets a longer one to measure it.
        m_uvc->setRetryDelayMs(20);
        // Restores the default, since nz4DefaultsWaitForTheTimeout shortens it.
        m_uvc->setTimeoutMs(ClDocUvcSetting::kTimeoutMs);
        // Restarting makes every test's first request number 1.
        m_uvc->teardown();
        m_uvc->setup();
        QVERIFY(m_uvc->isConnected());
    }

    void cleanup()
    {
        // Unbind, teardown and settle come before the rig is destroyed, so no worker transfer
        // touches a deleted driver.
        m_uvc->setUvcInstance(nullptr, 0);
        m_uvc->teardown();
        settle();
        m_rig.reset();
    }

    void keepsOnlyTheFourProducts_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("kept");
        // Only 0x1F to 0x22 are kept; the neighbours 0x1E and 0x23 leave the product at 0 with no
        // stream configurations.
        QTest::newRow("0x1e") << 0x1E << 0;
        QTest::newRow("OB-9") << 0x1F << 0x1F;
        QTest::newRow("HJ-5") << 0x20 << 0x20;
        QTest::newRow("NZ-4") << 0x21 << 0x21;
        QTest::newRow("YV-6") << 0x22 << 0x22;
        QTest::newRow("0x23") << 0x23 << 0;
    }

    void keepsOnlyTheFourProducts()
    {
        QFETCH(int, product);
        QFETCH(int, kept);
        // Before bind the back end has no product, an invalid (-1, -1) resolution and no
        // configurations, which also shows the previous test left nothing bound.
        QCOMPARE(m_uvc->getProductNum(), 0);
        QCOMPARE(m_uvc->getStreamResolution(), QSize(-1, -1));
        QVERIFY(!m_uvc->getStreamResolution().isValid());
        QVERIFY(m_uvc->getStreamConfigList().isEmpty());
        bind(quint16(product));
        QCOMPARE(m_uvc->getProductNum(), kept);
        QCOMPARE(m_uvc->getStreamConfigList().isEmpty(), kept == 0);
        m_uvc->setUvcInstance(nullptr, 0);
        QCOMPARE(m_uvc->getProductNum(), 0);
    }

    // A driver deleted without being handed back first is forgotten, not used.
    void deletedDriverIsForgotten()
    {
        bind(UvcProduct::HJ5);
        // The driver is deleted through the rig with no setUvcInstance(nullptr); the back end then
        // reports product 0, and code 304 returns 0 and leaves the value at 7.
        m_rig->driver.reset();
        QCOMPARE(m_uvc->getProductNum(), 0);
        qint64 value = 7;
        QCOMPARE(m_uvc->read(304, &value, nullptr, nullptr), 0);
        QCOMPARE(value, qint64(7));
    }

    void numbering()
    {
        bind(UvcProduct::YV6);
        Collector results(m_uvc);
        {
            // Same queue of one as the USB back end: request 1 waits, request 2 is refused with
            // -1, and the next takes number 3.
            PoolBlock block;
            QCOMPARE(m_uvc->read(AbsCamSetting::ID_MODESTATE_GET, "color"), 1);
            QTest::ignoreMessage(QtDebugMsg, "uvc command vanish!");
            QCOMPARE(m_uvc->read(AbsCamSetting::ID_MODESTATE_GET, "color"), -1);
        }
        settle();
        QCOMPARE(m_uvc->read(AbsCamSetting::ID_MODESTATE_GET, "color"), 3);
        settle();
        QCOMPARE(results.seen.size(), 2); // the dropped request reports nothing
        // Restarting sets the numbering back, so the next write is 1.
        m_uvc->teardown();
        m_uvc->setup();
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 1);
    }

    void withoutDriverOrCamera()
    {
        Collector results(m_uvc);
        // Without a driver a mode-state read is refused with 0 and nothing is reported.
        QCOMPARE(m_uvc->read(AbsCamSetting::ID_MODESTATE_GET, "color"), 0);
        // Writes of the JSON-only identifiers are queued and reported as timed out.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("XU has error. Ignore request$"));
        // The colour write is still queued and numbered 1, yet it is reported with result 3 and
        // the sequence shown as 4294967295, the largest quint32.
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 1);
        settle();
        QCOMPARE(results.seen, QStringList{"set 4294967295 46 3"});

        bind(UvcProduct::HJ5);
        // With the camera missing or still connecting, both calls return 0, nothing more is
        // reported, and no request transfer happens.
        m_bHasCamera = false;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Error: Not found any connected camera device$"));
        QCOMPARE(m_uvc->read(AbsCamSetting::ID_VERSION_EXT, QVariant()), 0);
        m_bHasCamera = true;
        m_info.nConnect = ClCurrentCamera::CONNECTING;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Error: Selected camera device is disconnected$"));
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 0);
        settle();
        QCOMPARE(results.seen.size(), 1);
        QCOMPARE(requestsOn(2), 0);
    }

    // clang-format off
    void products_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<bool>("isWrite");
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("expect");
        QTest::addColumn<int>("writes");
        QTest::addColumn<int>("reads");

        // An empty reply, as if the camera answered nothing.
        const QByteArray none;
        // writes and reads count request and reply transfers. HJ-5 zoom is answered after one
        // request transfer and no reply read; the same id on NZ-4 becomes a lens command reported
        // as "get 0 0 0 -1" with no transfers.
        QTest::newRow("HJ-5 zoom goes through") << 0x20 << true << 30 << QVariant("TELE") << none
                                                << QStringList{"set 1 30 0"} << 1 << 0;
        QTest::newRow("NZ-4 zoom is a lens command") << 0x21 << true << 30 << QVariant("TELE") << none
                                                     << QStringList{"get 0 0 0 -1"} << 0 << 0;
        // An empty reply is reported with sequence 0 and result 3, and no transfers are logged.
        QTest::newRow("OB-9 colour, empty reply") << 0x1F << true << 46 << QVariant("Normal") << none
                                                  << QStringList{"set 0 46 3"} << 0 << 0;
        QTest::newRow("YV-6 mode state, empty reply") << 0x22 << false << 51 << QVariant("color") << none
                                                      << QStringList{"get 0 51 3 invalid"} << 0 << 0;
        QTest::newRow("YV-6 focus is a lens command") << 0x22 << true << 37 << QVariant("AF") << none
                                                      << QStringList{"get 0 0 0 -1"} << 0 << 0;
        // HJ-5 mode state takes COLOR.selection, "Normal", from the first element of the result
        // array.
        QTest::newRow("HJ-5 mode state") << 0x20 << false << 51 << QVariant("color")
                                         << QByteArray(R"({"id": 1, "jsonrpc": "2.0", "result": [{"COLOR": {"selection": "Normal"}}]})")
                                         << QStringList{"get 1 51 0 Normal"} << 1 << 1;
        // NZ-4 version reports only the MICON field, 1.02.
        QTest::newRow("NZ-4 version") << 0x21 << false << 54 << QVariant()
                                      << QByteArray(R"({"id": 1, "result": [{"MICON": "1.02", "CX3": "2.0"}]})")
                                      << QStringList{"get 1 54 0 1.02"} << 1 << 1;
        // The params list is flattened into one object and auto is reported as flag.
        QTest::newRow("NZ-4 ext state") << 0x21 << false << 52 << QVariant("NOISE")
                                        << QByteArray(R"({"id": 1, "result": [{"NOISE": {"auto": true, "params": [{"min": 0}, {"max": 7}, {"pos": 3}]}}]})")
                                        << QStringList{R"(get 1 52 0 {"flag":true,"max":7,"min":0,"pos":3})"} << 1 << 1;
        // A result that is an object rather than an array gives result 3 even without an error;
        // error CODE 5 also gives 3, and CODE 0 gives 0.
        QTest::newRow("NZ-4 result object, no error") << 0x21 << true << 47 << QVariant("Document")
                                                      << QByteArray(R"({"id": 1, "result": {"SCENE": "Document"}})")
                                                      << QStringList{"set 1 47 3"} << 1 << 1;
        QTest::newRow("error code 5") << 0x21 << true << 47 << QVariant("Document")
                                      << QByteArray(R"({"id": 1, "error": {"CODE": 5, "MESSAGE": "busy"}})")
                                      << QStringList{"set 1 47 3"} << 1 << 1;
        QTest::newRow("error code 0") << 0x21 << true << 47 << QVariant("Document")
                                      << QByteArray(R"({"id": 1, "error": {"CODE": 0}})")
                                      << QStringList{"set 1 47 0"} << 1 << 1;
        // A reply that is not JSON reports sequence 0 and result 3 after both transfers.
        QTest::newRow("reply not JSON") << 0x20 << true << 46 << QVariant("Normal") << QByteArray("garbage")
                                        << QStringList{"set 0 46 3"} << 1 << 1;
        // A 240-character value is rejected before any transfer, reported as sequence 0 and result
        // 3.
        QTest::newRow("request too long for the block") << 0x20 << true << 46 << QVariant(QString(240, QLatin1Char('x')))
                                                        << QByteArray(R"({"id": 1, "result": [{"CODE": 0}]})")
                                                        << QStringList{"set 0 46 3"} << 0 << 0;
        // Id 32 on HJ-5 makes both transfers but reports no result at all.
        QTest::newRow("HJ-5 zoom set has no JSON form") << 0x20 << true << 32 << QVariant(100)
                                                        << QByteArray(R"({"id": 1, "result": []})")
                                                        << QStringList{} << 1 << 1;
    }
    // clang-format on

    // Each result arrives once, on the GUI thread, from whichever thread reported it.
    void products()
    {
        QFETCH(int, product);
        QFETCH(bool, isWrite);
        QFETCH(int, id);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, expect);
        QFETCH(int, writes);
        QFETCH(int, reads);

        bind(quint16(product));
        replyWith(reply);
        Collector results(m_uvc);
        const auto sid = AbsCamSetting::eSETTING_ID(id);
        const int seq = isWrite ? m_uvc->write(sid, value) : m_uvc->read(sid, value);
        // Lens-command rows return 0 and every other row returns 1; for the empty expectation
        // value(0) is an empty string, so 1 is expected.
        QCOMPARE(seq, expect.value(0).startsWith("get 0 0 0") ? 0 : 1);
        settle();
        QCOMPARE(results.seen, expect);
        // Every result, whichever thread produced it, must reach the Collector on the test's own
        // thread.
        for (QThread* t : results.threads)
            QCOMPARE(t, QThread::currentThread());
        QCOMPARE(requestsOn(2), writes);
        QCOMPARE(requestsOn(3), reads);
    }

    void lensCommand_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("param1");
        // Unlike the USB back end: a null value or lower case gives stop (202), "WIDE-TELE" gives
        // tele because tele is tested first, "LEAF" gives AF because it is found inside the word,
        // and id 1 gives an empty command.
        QTest::newRow("tele") << 30 << QVariant("TELE") << QVariant(201);
        QTest::newRow("wide") << 30 << QVariant("WIDE") << QVariant(200);
        QTest::newRow("zoom stop") << 30 << QVariant("STOP") << QVariant(202);
        QTest::newRow("zoom null") << 30 << QVariant() << QVariant(202);
        QTest::newRow("tele first") << 30 << QVariant("WIDE-TELE") << QVariant(201);
        QTest::newRow("lower case") << 30 << QVariant("tele") << QVariant(202);
        QTest::newRow("open") << 33 << QVariant("OPEN") << QVariant(300);
        QTest::newRow("close") << 33 << QVariant("CLOSE") << QVariant(301);
        QTest::newRow("default") << 33 << QVariant("DEFAULT") << QVariant(303);
        QTest::newRow("iris stop") << 33 << QVariant("STOP") << QVariant(302);
        QTest::newRow("near") << 37 << QVariant("NEAR") << QVariant(401);
        QTest::newRow("far") << 37 << QVariant("FAR") << QVariant(402);
        QTest::newRow("af inside a word") << 37 << QVariant("LEAF") << QVariant(400);
        QTest::newRow("focus stop") << 37 << QVariant("STOP") << QVariant(403);
        QTest::newRow("rotate") << 39 << QVariant(180) << QVariant(502);
        QTest::newRow("other identifier") << 1 << QVariant("TELE") << QVariant();
    }

    void lensCommand()
    {
        QFETCH(int, id);
        QFETCH(QVariant, value);
        QFETCH(QVariant, param1);
        bind(UvcProduct::NZ4);
        QList<TV_CMD> sent;
        // The command must be emitted before write returns, because sent is checked with no event
        // processing in between.
        auto c = connect(m_uvc, &ClDocUvcSetting::sigSendCmd, this, [&](TV_CMD cmd) { sent << cmd; });
        Collector results(m_uvc);
        QCOMPARE(m_uvc->write(AbsCamSetting::eSETTING_ID(id), value), 0);
        disconnect(c);
        QCOMPARE(sent.size(), 1);
        // The command sent must equal what the static lensCommand builds from the same id and
        // value.
        QCOMPARE(sent[0], ClDocUvcSetting::lensCommand(id, value));
        QCOMPARE(sent[0].isEmpty(), !param1.isValid());
        if (param1.isValid()) {
            QVERIFY(TvCmd::is(sent[0], TvCmdId::UVC_LENS));
            QCOMPARE(sent[0].value(TvCmdKey::PARAM1), param1);
            // A UVC lens command holds exactly two entries: its id and PARAM1.
            QCOMPARE(sent[0].size(), 2);
        }
        // Even an empty command is answered at once with "get 0 0 0 -1", and no request transfer
        // reaches the camera.
        QCOMPARE(results.seen, QStringList{"get 0 0 0 -1"});
        QCOMPARE(requestsOn(2), 0);
    }

    void retries_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("stalls");
        QTest::addColumn<QString>("expect");
        QTest::addColumn<int>("writes");
        QTest::addColumn<int>("reads");
        // stalls refusals hit the chosen selector. One refusal is recovered by the single retry
        // with result 0; two give sequence 0 and result 3. A request refused twice is still
        // followed by one reply read.
        QTest::newRow("request once refused") << 0x20 << 2 << 1 << "set 1 46 0" << 2 << 1;
        QTest::newRow("request twice refused") << 0x21 << 2 << 2 << "set 0 46 3" << 2 << 1;
        QTest::newRow("HJ-5 reply once refused") << 0x20 << 3 << 1 << "set 1 46 0" << 1 << 2;
        QTest::newRow("NZ-4 reply once refused") << 0x21 << 3 << 1 << "set 1 46 0" << 1 << 2;
        QTest::newRow("reply twice refused") << 0x20 << 3 << 2 << "set 0 46 3" << 1 << 2;
    }

    // One more attempt after the retry delay; a request that failed twice is still followed by the reply
    // read, a reply that failed twice is an empty reply.
    void retries()
    {
        QFETCH(int, product);
        QFETCH(int, selector);
        QFETCH(int, stalls);
        QFETCH(QString, expect);
        QFETCH(int, writes);
        QFETCH(int, reads);

        // A delay long enough that the gap between attempts can be measured.
        const int delayMs = 150;
        m_uvc->setRetryDelayMs(delayMs);
        bind(quint16(product));
        std::mutex m;
        QVector<qint64> times;
        QElapsedTimer clock;
        clock.start();
        // The hook can run off the test thread, so times is appended under the mutex.
        cam()->setRequestHook([&](const UvcDevRequest& r) {
            if (r.unit() == 3 && r.selector() == selector) {
                std::lock_guard<std::mutex> l(m);
                times << clock.elapsed();
            }
        });
        cam()->refuseNext(3, selector, stalls);
        Collector results(m_uvc);
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 1);
        settle();
        cam()->setRequestHook(nullptr);
        QCOMPARE(results.seen, QStringList{expect});
        QCOMPARE(requestsOn(2), writes);
        QCOMPARE(requestsOn(3), reads);
        // Exactly two attempts on the selector, even after two refusals: there is no third try.
        QCOMPARE(times.size(), 2);
        // 5 ms of slack allows for timer granularity.
        QVERIFY2(times[1] - times[0] >= delayMs - 5, qPrintable(QString::number(times[1] - times[0])));
    }

    // A default-settings request to an NZ-4 camera answers nothing; the time-out reports it, and requests
    // processed before then are dropped.
    void nz4DefaultsWaitForTheTimeout()
    {
        // A short time-out keeps this test quick; restarting afterwards makes the numbering start
        // at 1.
        m_uvc->setTimeoutMs(300);
        m_uvc->teardown();
        m_uvc->setup();
        bind(UvcProduct::NZ4);
        Collector results(m_uvc);
        // The defaults request is numbered 1, reports nothing, reads no reply and leaves the
        // time-out timer running.
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_DEFAULTSETTING, QVariant()), 1);
        settle();
        QVERIFY(results.seen.isEmpty());
        QCOMPARE(requestsOn(3), 0);
        QVERIFY(m_uvc->isTimeoutTimerActive());
        QTest::ignoreMessage(QtDebugMsg, "uvc command vanish!");
        // A request processed while the defaults request waits is numbered 2 but dropped with the
        // vanish log; one request transfer is logged in total.
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 2);
        settle();
        QCOMPARE(requestsOn(2), 1);
        // The time-out reports the defaults request, id 53, with result 3 and the sequence shown
        // as 4294967295, and stops the timer.
        QTRY_COMPARE(results.seen, QStringList{"set 4294967295 53 3"});
        QVERIFY(!m_uvc->isTimeoutTimerActive());
        // Waiting past the time-out again shows no second report arrives.
        QTest::qWait(400);
        QCOMPARE(results.seen.size(), 1);
        // The back end takes requests again.
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 3);
        settle();
        QCOMPARE(results.seen.size(), 2);
    }

    // A request left waiting for its time-out when the camera goes away does not block the next camera.
    void teardownForgetsAWaitingRequest()
    {
        bind(UvcProduct::NZ4);
        Collector results(m_uvc);
        // The defaults request leaves the timer waiting; teardown and setup must forget it, so the
        // next request is numbered 1 and answered with result 0.
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_DEFAULTSETTING, QVariant()), 1);
        settle();
        m_uvc->teardown();
        m_uvc->setup();
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 1);
        settle();
        QCOMPARE(results.seen, QStringList{"set 1 46 0"});
    }

    void teardownWhileInFlight_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("expect");
        QTest::addColumn<int>("reads");
        // After disconnecting, HJ-5 still reads its reply and reports success, while NZ-4 reads
        // nothing and reports sequence 0 and result 3.
        QTest::newRow("HJ-5 reads its reply") << 0x20 << "set 1 46 0" << 1;
        QTest::newRow("NZ-4 reads nothing once disconnected") << 0x21 << "set 0 46 3" << 0;
    }

    // Teardown waits for the request in flight, which is reported; the worker's queued timer requests
    // arrive after the timer is gone and do nothing. A request still queued is discarded.
    void teardownWhileInFlight()
    {
        QFETCH(int, product);
        QFETCH(QString, expect);
        QFETCH(int, reads);
        bind(quint16(product));
        Gate gate;
        // Blocks the first request transfer on the worker until the gate opens.
        cam()->setRequestHook([&](const UvcDevRequest& r) {
            if (r.unit() == 3 && r.selector() == 2)
                gate.wait();
        });
        Collector results(m_uvc);
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 1);
        QVERIFY(gate.waitInside());
        // The gate opens only once isConnected turns false, so teardown has begun while the
        // transfer is still blocked; teardown then has to wait for it.
        std::thread opener([&] {
            while (m_uvc->isConnected())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            gate.release();
        });
        m_uvc->teardown();
        opener.join();
        // The timer stays stopped right after teardown, after queued events run, and after setup.
        QVERIFY(!m_uvc->isTimeoutTimerActive());
        settle();
        cam()->setRequestHook(nullptr);
        QVERIFY(!m_uvc->isTimeoutTimerActive());
        QCOMPARE(results.seen, QStringList{expect});
        QCOMPARE(requestsOn(3), reads);
        m_uvc->setup();
        QVERIFY(!m_uvc->isTimeoutTimerActive());
    }

    // Handing back the driver wakes a worker pausing before its retry and waits for it: once it returns no
    // request reaches the camera and the driver can go.
    void detachWakesAndWaitsForTheWorker()
    {
        // A 20 s retry delay means unbinding can only return in under 10 s if it wakes the pausing
        // worker.
        m_uvc->setRetryDelayMs(20000);
        bind(UvcProduct::HJ5);
        // Request transfers are refused so the worker enters its retry pause.
        cam()->refuse(3, 2);
        std::atomic<bool> sent{false};
        cam()->setRequestHook([&](const UvcDevRequest& r) {
            if (r.unit() == 3 && r.selector() == 2)
                sent = true;
        });
        Collector results(m_uvc);
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 1);
        QTRY_VERIFY(sent.load());
        QElapsedTimer clock;
        clock.start();
        m_uvc->setUvcInstance(nullptr, 0);
        QVERIFY(clock.elapsed() < 10000);
        // Snapshot of the transfer log; after the driver is destroyed and events drained no
        // further transfer may appear.
        const int seen = cam()->log().size();
        m_rig->driver.reset();
        settle();
        cam()->setRequestHook(nullptr);
        QCOMPARE(cam()->log().size(), seen);
        QCOMPARE(requestsOn(2), 1);
        // The interrupted request is reported as failed, with sequence 0 and result 3, after only
        // one request transfer.
        QCOMPARE(results.seen, QStringList{"set 0 46 3"});
    }

    void detachWaitsForATransferInFlight()
    {
        bind(UvcProduct::HJ5);
        Gate gate;
        cam()->setRequestHook([&](const UvcDevRequest& r) {
            if (r.unit() == 3 && r.selector() == 2)
                gate.wait();
        });
        QCOMPARE(m_uvc->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 1);
        QVERIFY(gate.waitInside());
        std::thread opener([&] {
            // The gate opens once the product number is 0, that is once unbinding has begun;
            // setUvcInstance must still wait for the blocked transfer before it returns.
            while (m_uvc->getProductNum() != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            gate.release();
        });
        m_uvc->setUvcInstance(nullptr, 0);
        opener.join();
        const int seen = cam()->log().size();
        m_rig->driver.reset();
        settle();
        cam()->setRequestHook(nullptr);
        QCOMPARE(cam()->log().size(), seen);
        // No reply is read after the driver is handed back.
        QCOMPARE(requestsOn(3), 0);
    }

    // Presenter codes take the real 64-bit value, the flag and the range record.
    void presenterCodes()
    {
        bind(UvcProduct::YV6);
        // Sets up a control that the reads of code 304 below report as value -10 with range -64 to
        // 64.
        cam()->setControl(2, 2, 2, -10, -64, 64, 0);
        struct
        {
            qint64 value = 99;
            // Placed right after value so the test can tell if the read writes more than 8 bytes.
            qint64 guard = 0x5A5A5A5A5A5A5A5A;
        } slot;
        bool automatic = true;
        stCOMMANDCONFIG range;
        QCOMPARE(m_uvc->read(304, &slot.value, &automatic, &range), 0);
        QCOMPARE(slot.value, qint64(-10));
        QCOMPARE(slot.guard, qint64(0x5A5A5A5A5A5A5A5A));
        QVERIFY(automatic);
        QCOMPARE(range.minimum, qint64(-64));
        QCOMPARE(range.maximum, qint64(64));
        // Code 305 writes 20 to the control, which the camera then reports as its current value.
        QCOMPARE(m_uvc->write(305, 20, 1, 2), 0);
        QCOMPARE(cam()->current(2, 2, true), int64_t(20));
        qint64 value = 0;
        // The flag pointer may be null; value and range are still filled.
        QCOMPARE(m_uvc->read(304, &value, nullptr, &range), 0);
        QCOMPARE(value, qint64(20));

        // After unbinding, both codes return 0 without touching value or sending anything to the
        // camera.
        m_uvc->setUvcInstance(nullptr, 0);
        cam()->clearLog();
        value = 5;
        QCOMPARE(m_uvc->read(304, &value, nullptr, &range), 0);
        QCOMPARE(m_uvc->write(305, 30, 0, 0), 0);
        QCOMPARE(value, qint64(5));
        QVERIFY(cam()->log().isEmpty());
    }

    // Through the proxy: the back end set up twice still delivers each result once, on the GUI thread.
    void throughTheProxyOnce()
    {
        ClCamSetting* proxy = ClCamSetting::getInstance();
        // Called twice to check a second setup does not connect the back end twice; each result
        // must still arrive once.
        proxy->visualPresenterChanged();
        proxy->visualPresenterChanged();
        QCOMPARE(proxy->activeBackEnd(), static_cast<AbsCamSetting*>(m_uvc));
        bind(UvcProduct::HJ5);
        Collector results(proxy);
        QCOMPARE(proxy->write(AbsCamSetting::ID_COLOR_MODE_SET, "Normal"), 1);
        settle();
        // Extra time for a duplicate that might arrive late.
        QTest::qWait(20);
        QCOMPARE(results.seen, QStringList{"set 1 46 0"});
        QCOMPARE(results.threads, QList<QThread*>{QThread::currentThread()});
        // With no camera the proxy selects no back end.
        m_bHasCamera = false;
        proxy->visualPresenterChanged();
        QCOMPARE(proxy->activeBackEnd(), static_cast<AbsCamSetting*>(nullptr));
    }

    // Removes the source lambda, which captures this, before the test object goes away.
    void cleanupTestCase() { ClCurrentCamera::setSource(nullptr); }
};

QTEST_GUILESS_MAIN(TstDocUvcSetting)
#include "tst_docuvcsetting.moc"
