#include "ClCamSetting.h"
#include "ClCurrentCamera.h"
#include "ClDocCgiSetting.h"
#include "SimNetCamProcess.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

// The network back end against the simulated network camera, across the two network namespaces.
class TstDocCgiSetting : public QObject
{
    Q_OBJECT
private:
    SimNetCamProcess m_cam;
    stSettingCameraInfo m_info;
    bool m_bHasCamera = false;
    ClDocCgiSetting* m_cgi = ClDocCgiSetting::getInstance();

    struct Result
    {
        quint32 seq;
        quint32 id;
        quint32 result;
        QVariant value;
        bool get;
    };
    QList<Result> m_results;

    // Waits for the next result through the proxy.
    Result next(int msWait = 30000)
    {
        const int before = m_results.size();
        if (!QTest::qWaitFor([&] { return m_results.size() > before; }, msWait))
            return Result{0, 9999, 9999, QVariant(), false};
        return m_results.last();
    }

    Result ask(int id, const QVariant& value)
    {
        const int rc = m_cgi->read(AbsCamSetting::eSETTING_ID(id), value);
        if (rc != 0)
            return Result{0, 9998, quint32(rc), QVariant(), false};
        return next();
    }

    QString rpc(const QString& line) { return m_cam.command("rpc " + line).mid(7); }

private slots:
    void initTestCase()
    {
        ClCurrentCamera::setSource([this](stSettingCameraInfo* info) {
            *info = m_info;
            return m_bHasCamera;
        });
        ClCamSetting* proxy = ClCamSetting::getInstance();
        connect(proxy, &AbsCamSetting::onGetResultRecv, this,
                [this](quint32 s, quint32 i, quint32 r, const QVariant& v) {
                    m_results << Result{s, i, r, v, true};
                });
        connect(proxy, &AbsCamSetting::onSetResultRecv, this, [this](quint32 s, quint32 i, quint32 r) {
            m_results << Result{s, i, r, QVariant(), false};
        });
        if (!SimNetCamProcess::inHarness())
            QSKIP("needs the network namespace harness");
        QVERIFY(m_cam.start());
    }

    void setupNeedsAConnectedCamera()
    {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Not found any camera device"));
        m_cgi->setup();
        QVERIFY(m_cgi->isDisconnect());
        QCOMPARE(m_cgi->read(AbsCamSetting::ID_VERSION, QVariant()), -1);

        m_bHasCamera = true;
        m_info.nConnect = ClCurrentCamera::CONNECTING;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Camera has not connected yet"));
        m_cgi->setup();
        QVERIFY(m_cgi->isDisconnect());

        m_info =
            stSettingCameraInfo{ClCurrentCamera::CONNECTED, ClCurrentCamera::TYPE_DOCCAM, ClCurrentCamera::LINK_NETWORK,
                                QHostAddress(SimNetCamProcess::cameraAddress()).toIPv4Address()};
        m_cgi->setup();
        QVERIFY(!m_cgi->isDisconnect());
        QCOMPARE(m_cgi->timeoutMs(), ClDocCgiSetting::kDefaultTimeoutMs);
    }

    void firstRequestIsNumberOne()
    {
        const Result r = ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT");
        QCOMPARE(rpc("last"),
                 QString("last {\"id\": 1, \"jsonrpc\": \"2.0\", \"method\": \"FRAMERATE\", \"params\": "
                         "[{\"GET\": \"CURRENT\"}]}"));
        QCOMPARE(r.seq, 1u);
        QCOMPARE(r.id, 0u);
        QCOMPARE(r.result, 0u);
        QCOMPARE(r.value, QVariant("30"));
    }

    // Every identifier the back end sends, answered by the camera, with the values it keeps.
    void everyIdentifier_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("get");
        QTest::addColumn<QVariant>("expect");

        auto row = [](const char* n, int id, QVariant v, bool get, QVariant x) {
            QTest::newRow(n) << id << v << get << x;
        };
        row("framerate set", 1, "15", false, QVariant());
        row("framerate kept", 0, "CURRENT", true, "15");
        row("framerate list", 0, "LIST", true, "");
        row("version", 2, QVariant(), true, "1.02");
        row("quality get", 22, "CURRENT", true, "HIGH");
        row("quality set", 23, "LOW", false, QVariant());
        row("quality kept", 22, "ALL", true, "LOW");
        row("zoom all", 31, "ALL", true, "0 0 4095");
        row("zoom tele", 30, "TELE", false, QVariant());
        row("zoom after tele", 31, "CURRENT", true, "256 -1 -1");
        row("brightness all", 34, "ALL", true, "6 0 12");
        row("iris open", 33, "OPEN", false, QVariant());
        row("brightness after open", 34, "CURRENT", true, "7 -1 -1");
        row("focus af", 37, "AF", false, QVariant());
        row("rotate get", 38, QVariant(), true, 0);
        row("rotate set", 39, 180, false, QVariant());
        row("rotate kept", 38, QVariant(), true, 180);
        row("resolution list", 42, "LIST", true, "1920x1080,1280x720");
        row("resolution set", 43, "1280x720", false, QVariant());
        row("resolution kept", 42, "CURRENT", true, "1280x720");
        row("colour mode", 46, "Gray", false, QVariant());
        row("scene mode", 47, "Document", false, QVariant());
        row("priority mode", 48, "Image Quality Priority", false, QVariant());
    }

    void everyIdentifier()
    {
        QFETCH(int, id);
        QFETCH(QVariant, value);
        QFETCH(bool, get);
        QFETCH(QVariant, expect);
        const QString before = rpc("count");
        const Result r = ask(id, value);
        QCOMPARE(r.id, quint32(id));
        QCOMPARE(r.result, 0u);
        QCOMPARE(r.get, get);
        if (get)
            QCOMPARE(r.value, expect);
        const QJsonObject sent = QJsonDocument::fromJson(rpc("last").mid(5).toUtf8()).object();
        QCOMPARE(quint32(sent.value("id").toInt()), r.seq);
        QVERIFY(rpc("count").endsWith("bad=0"));
        QVERIFY(rpc("count") != before);
    }

    // A setting the network camera has no request for is refused, never sent with an empty method.
    void settingWithoutRequestNotSent()
    {
        const QString before = rpc("count");
        for (int id : {49, 51, 53, 55, 3}) {
            QCOMPARE(m_cgi->write(AbsCamSetting::eSETTING_ID(id), QStringLiteral("true")), -1);
            QVERIFY(!m_cgi->isBusy());
        }
        QCOMPARE(rpc("count"), before);
        // The next request goes out as ever.
        QCOMPARE(ask(22, "CURRENT").result, 0u);
    }

    // Zoom and brightness set report nothing; the camera keeps the value.
    void positionSetsAreNotReported()
    {
        QCOMPARE(m_cgi->write(AbsCamSetting::ID_ZOOM_SET, 2048), 0);
        QTRY_VERIFY(!m_cgi->isBusy());
        QCOMPARE(m_cgi->write(AbsCamSetting::ID_BRIGHTNESS_SET, 3), 0);
        QTRY_VERIFY(!m_cgi->isBusy());
        const int before = m_results.size();
        QCOMPARE(ask(31, "CURRENT").value, QVariant("2048 -1 -1"));
        QCOMPARE(ask(34, "CURRENT").value, QVariant("3 -1 -1"));
        QCOMPARE(m_results.size(), before + 2);
    }

    void busyRefusal()
    {
        QCOMPARE(m_cgi->read(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT"), 0);
        const quint32 seq = next().seq;
        QCOMPARE(m_cgi->read(AbsCamSetting::ID_QUALITY_GET, "CURRENT"), 0);
        QTest::ignoreMessage(QtDebugMsg, "cgi command vanish!");
        QCOMPARE(m_cgi->read(AbsCamSetting::ID_VERSION, QVariant()), -1);
        const Result r = next();
        QCOMPARE(r.id, 22u);
        QCOMPARE(r.seq, seq + 1);
        QCOMPARE(ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT").seq, seq + 2);
    }

    // The back end says it is idle once per ended request, and not while a listener of the result has sent the
    // next one already.
    void idleAfterEachEndedRequest()
    {
        QSignalSpy idle(m_cgi, &ClDocCgiSetting::idle);
        QCOMPARE(ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT").result, 0u);
        QCOMPARE(idle.count(), 1);
        const QMetaObject::Connection chain =
            connect(ClCamSetting::getInstance(), &AbsCamSetting::onGetResultRecv, this, [&] {
                disconnect(chain);
                QCOMPARE(m_cgi->read(AbsCamSetting::ID_QUALITY_GET, "CURRENT"), 0);
            });
        QCOMPARE(ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT").result, 0u);
        QCOMPARE(idle.count(), 1);
        QVERIFY(m_cgi->isBusy());
        QCOMPARE(next().id, 22u);
        QCOMPARE(idle.count(), 2);
        QVERIFY(!m_cgi->isBusy());
    }

    // Camera faults: each is a failure (result 3), and the back end is free for the next request. A failed
    // exchange has sequence number 4294967295; a body that is no JSON that of a reply without an id (0).
    void faults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("noReply");
        QTest::addColumn<bool>("noJson");
        QTest::newRow("error object") << "error 5 busy" << 38 << false << false;
        QTest::newRow("http 500") << "status 500" << 0 << true << false;
        QTest::newRow("http 404") << "status 404" << 1 << true << false;
        QTest::newRow("not json") << "notjson" << 30 << false << true;
        QTest::newRow("truncated") << "truncated" << 42 << false << true;
        QTest::newRow("dropped connection") << "drop" << 2 << true << false;
    }

    void faults()
    {
        QFETCH(QString, fault);
        QFETCH(int, id);
        QFETCH(bool, noReply);
        QFETCH(bool, noJson);
        rpc(fault);
        // A failed exchange is logged with the camera's address and the error text.
        if (noReply)
            QTest::ignoreMessage(
                QtDebugMsg,
                QRegularExpression(QStringLiteral("HTTP request to %1 failed: \\S")
                                       .arg(QRegularExpression::escape(SimNetCamProcess::cameraAddress()))));
        const Result r = ask(id, id == 42 ? "LIST" : "CURRENT");
        rpc("normal");
        QCOMPARE(r.id, quint32(id));
        QCOMPARE(r.result, 3u);
        if (noReply)
            QCOMPARE(r.seq, AbsCamSetting::SEQ_NO_REPLY);
        if (noJson)
            QCOMPARE(r.seq, 0u);
        if (id == 38)
            QCOMPARE(r.value, QVariant(-1));
        const Result after = ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT");
        QCOMPARE(after.result, 0u);
    }

    // A camera that sends far more than any reply needs is cut off and the request fails, instead of the
    // viewer holding the whole body; a reply with some trailing blanks is still read.
    void oversizedReplyRefused()
    {
        rpc("padded 4000");
        QCOMPARE(ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT").result, 0u);
        rpc(QStringLiteral("padded %1").arg(16 << 20));
        const Result r = ask(AbsCamSetting::ID_QUALITY_GET, "CURRENT");
        rpc("normal");
        QCOMPARE(r.id, 22u);
        QCOMPARE(r.result, 3u);
        QCOMPARE(r.seq, AbsCamSetting::SEQ_NO_REPLY);
        QVERIFY(!m_cgi->isBusy());
        QCOMPARE(ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT").result, 0u);
    }

    void errorCodeZeroIsSuccess()
    {
        rpc("error 0 done");
        const Result r = ask(AbsCamSetting::ID_FOCUS_ACTION, "AF");
        rpc("normal");
        QCOMPARE(r.result, 0u);
    }

    void timeoutReportsNoReply()
    {
        m_cgi->setTimeoutMs(300);
        m_cgi->setup();
        // The reply comes ten times later than the time-out: a "no reply" answer is the time-out's, given first.
        rpc("delay 3000");
        const Result r = ask(AbsCamSetting::ID_QUALITY_GET, "CURRENT");
        rpc("normal");
        QCOMPARE(r.seq, 4294967295u);
        QCOMPARE(r.id, 22u);
        QCOMPARE(r.result, 3u);
        QCOMPARE(r.value, QVariant());
        QVERIFY(!m_cgi->isBusy());
    }

    // The reply to a request that timed out comes while a newer request waits: only the newer one's own
    // reply answers it. The newer request is made at the first one's time-out; its reply comes after the late
    // one and 2 s before its own time-out (a loaded machine's delay on the way).
    void lateReplyDiscarded()
    {
        m_cgi->setTimeoutMs(3000);
        m_cgi->setup();
        const quint32 seq = ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT").seq + 2;
        rpc("late 3800");
        rpc("delay 1000");
        const int before = m_results.size();
        QCOMPARE(m_cgi->read(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT"), 0);
        const Result timedOut = next();
        QCOMPARE(timedOut.seq, 4294967295u);
        QCOMPARE(timedOut.id, 0u);
        QCOMPARE(m_cgi->read(AbsCamSetting::ID_RESOLUTION_GET, "LIST"), 0);
        const Result answered = next();
        rpc("normal");
        QCOMPARE(answered.id, 42u);
        QCOMPARE(answered.seq, seq);
        QCOMPARE(answered.result, 0u);
        QCOMPARE(answered.value, QVariant("1920x1080,1280x720"));
        QTest::qWait(500);
        QCOMPARE(m_results.size(), before + 2);
        m_cgi->setTimeoutMs(ClDocCgiSetting::kDefaultTimeoutMs);
        m_cgi->setup();
    }

    void teardownWhilePendingThenSetupAgain()
    {
        const quint32 seq = ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT").seq + 1;
        rpc("delay 400");
        const int before = m_results.size();
        QCOMPARE(m_cgi->read(AbsCamSetting::ID_VERSION, QVariant()), 0);
        m_cgi->teardown();
        QVERIFY(m_cgi->isDisconnect());
        QCOMPARE(m_cgi->read(AbsCamSetting::ID_VERSION, QVariant()), -1);
        rpc("normal");
        m_cgi->setup();
        QVERIFY(!m_cgi->isDisconnect());
        const Result r = ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT");
        QCOMPARE(r.seq, seq + 1);
        QCOMPARE(r.result, 0u);
        QTest::qWait(600);
        QCOMPARE(m_results.size(), before + 1);
    }

    // A listener that changes the camera inside a result (the hub on a camera change) tears the back end
    // down from inside the reply's own signal.
    void teardownInsideAResult()
    {
        auto c =
            connect(ClCamSetting::getInstance(), &AbsCamSetting::onGetResultRecv, this, [this] { m_cgi->teardown(); });
        QCOMPARE(ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT").result, 0u);
        disconnect(c);
        QVERIFY(m_cgi->isDisconnect());
        QTest::qWait(20);
        m_cgi->setup();
        m_cgi->setTimeoutMs(200);
        m_cgi->setup();
        rpc("delay 1000");
        c = connect(ClCamSetting::getInstance(), &AbsCamSetting::onGetResultRecv, this, [this] { m_cgi->teardown(); });
        QCOMPARE(ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT").seq, AbsCamSetting::SEQ_NO_REPLY);
        disconnect(c);
        rpc("normal");
        m_cgi->setTimeoutMs(ClDocCgiSetting::kDefaultTimeoutMs);
        m_cgi->setup();
        QCOMPARE(ask(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT").result, 0u);
    }

    // A text that came from the camera goes back escaped and arrives unchanged.
    void cameraTextRoundTrip()
    {
        const QString odd = "1920\"x1080\\b";
        rpc("set RESOLUTION.LIST " + odd);
        const Result list = ask(AbsCamSetting::ID_RESOLUTION_GET, "LIST");
        QCOMPARE(list.value.toString(), odd);
        const Result set = ask(AbsCamSetting::ID_RESOLUTION_SET, list.value);
        QCOMPARE(set.result, 0u);
        QVERIFY(rpc("count").endsWith("bad=0"));
        QCOMPARE(rpc("get RESOLUTION.CURRENT"), "get " + odd);
    }

    void cleanupTestCase()
    {
        m_cgi->teardown();
        ClCurrentCamera::setSource(nullptr);
        QVERIFY(m_cam.stop());
    }
};

QTEST_GUILESS_MAIN(TstDocCgiSetting)
#include "tst_doccgisetting.moc"
