// The camera-setting panel's controller on a UVC camera of the maker (the simulated camera behind the real UVC
// driver and back end): the values read when the panel opens, the changes it passes on, the stream choice and
// Apply, and the answer chain of the mode states.
#include "CamCtlRig.h"
#include "ClCamScanner.h"
#include "ClCameraSetting.h"
#include "ClDocTvusbSetting.h"
#include "ClUsbDriverForPM4.h"
#include "FakeV4l2Io.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"
#include "StreamChoiceRows.h"
#include "V4l2UvcPort.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int kCT = 1;
constexpr int kPU = 2;
constexpr uint8_t kSetCur = 0x01;

stMEDIACONFIG config(int w, int h, long long interval, int type = 3)
{
    stMEDIACONFIG c;
    c.mediaType = eMEDIATYPE(type);
    c.width = w;
    c.height = h;
    c.frameInterval = interval;
    return c;
}

// The last value set on a control of the simulated camera, as the device holds it.
qint64 lastSet(const FakeUvcCamera& cam, int unit, int selector, bool isSigned = false)
{
    Q_UNUSED(isSigned)
    const QVector<FakeUvcCamera::Logged> log = cam.logFor(unit, selector);
    for (int i = log.size() - 1; i >= 0; --i) {
        if (log.at(i).bRequest == kSetCur)
            return cam.current(unit, selector, isSigned);
    }
    return -999999;
}

// A JSON-RPC reply of the camera for the mode-state request in the extension unit.
QByteArray modeReply(const QByteArray& request, const QString& color, const QString& scene)
{
    const QJsonObject req = QJsonDocument::fromJson(request).object();
    const QString asked = req.value("params").toArray().at(0).toString();
    QJsonObject result;
    if (asked == "color")
        result.insert("COLOR", QJsonObject{{"selection", color}});
    else if (asked == "scene")
        result.insert("SCENE", QJsonObject{{"selection", scene}});
    const QJsonObject reply{{"jsonrpc", "2.0"}, {"id", req.value("id")}, {"result", QJsonArray{result}}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace

class TstCameraSetting : public QObject
{
    Q_OBJECT
private:
    CamCtlRig m_rig;

    void uvcCamera(const QString& id)
    {
        m_rig.makeCurrent(1, id);
        // The document-camera scanner has seen it, as on a real system: the presenter's keep-alive, which ticks
        // on through every test, does not take it for lost.
        ClCamScanner::getInstance()->initialize();
        auto* pScanner =
            qobject_cast<ClUsbCamScanner*>(ClCamScanner::getInstance()->scanner(ClCamScannerFactory::eUSB_DOCCAM));
        QVERIFY(pScanner);
        pScanner->scan();
        QVERIFY(ClCamScanner::getInstance()->exist(ClVisualPresenter::getInstance()->device()));
        ClCamSetting::getInstance()->visualPresenterChanged();
        QCOMPARE(CamCtlRig::ctl()->setup(), 0);
        m_rig.uvc->clearLog();
    }

    static QList<int> controls(const ClCameraSetting& s)
    {
        return {s.initIris(),  s.minIris(),   s.maxIris(),      s.initCont(),    s.minCont(),     s.maxCont(),
                s.initTint(),  s.minTint(),   s.maxTint(),      s.initVivid(),   s.minVivid(),    s.maxVivid(),
                s.initClari(), s.minClari(),  s.maxClari(),     s.initGamma(),   s.minGamma(),    s.maxGamma(),
                s.initWhite(), s.minWhite(),  s.maxWhite(),     s.autoWhite(),   s.initFocus(),   s.minFocus(),
                s.maxFocus(),  s.autoFocus(), s.initExposure(), s.minExposure(), s.maxExposure(), s.autoExposure()};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_rig.setUp());
        qRegisterMetaType<stMEDIACONFIG>();
    }
    void cleanup() { m_rig.reset(); }

    void tables()
    {
        QCOMPARE(StreamChoiceRows::sizeOfResolution("QVGA"), QSize(1280, 960));
        QCOMPARE(StreamChoiceRows::sizeOfResolution("13.0M"), QSize(4160, 3120));
        QCOMPARE(StreamChoiceRows::sizeOfResolution("nonsense"), QSize(1280, 720));
        QCOMPARE(StreamChoiceRows::intervalOfFrameRate("60fps"), 166666LL);
        QCOMPARE(StreamChoiceRows::intervalOfFrameRate("15FPS"), 666666LL);
    }

    // The picture controls and switches of a YV-6, read as the panel opens.
    void uvcValuesRead()
    {
        m_rig.uvc->setControl(kCT, 3, 1, 8, 1, 8, 1); // auto-exposure priority on: low light on
        uvcCamera("/dev/video2:09a10022");
        ClCameraSetting s;
        s.initialize();
        QVERIFY(s.compinit());
        QCOMPARE(controls(s), (QList<int>{0,   -64, 64,  32,   0,    95,   0, -2000, 2000, 64,   0, 100, 3,   0, 7,
                                          100, 100, 500, 4600, 2800, 6500, 1, 0,     0,    1023, 1, -7,  -14, 0, 1}));
        QCOMPARE(s.initFlicker(), 0);   // 50 Hz
        QCOMPARE(s.initBacklight(), 0); // on
        QCOMPARE(s.initLowlight(), 0);  // auto-exposure priority on
        QCOMPARE(s.initColormode(), -1);
        QCOMPARE(s.initNoise(), -1);
        QCOMPARE(s.stateRequest(), int(ClModeStateChain::STATE_COLOR));
    }

    // A control or switch that does not answer: the control reads 0 and the switch unknown, never the values of
    // the read before.
    void silentControlsForgetEarlierValues()
    {
        uvcCamera("/dev/video2:09a10022");
        ClCameraSetting s;
        s.initialize();
        QCOMPARE(s.initFlicker(), 0);
        QCOMPARE(s.initCont(), 32);
        m_rig.uvc->refuse(kPU, 5); // power-line frequency
        m_rig.uvc->refuse(kPU, 1); // backlight compensation
        m_rig.uvc->refuse(kPU, 3); // contrast
        s.initialize();
        QCOMPARE(s.initFlicker(), -1);
        QCOMPARE(s.initBacklight(), -1);
        QCOMPARE(s.initLowlight(), 1);
        QCOMPARE((QList<int>{s.initCont(), s.minCont(), s.maxCont()}), (QList<int>{0, 0, 0}));
        QCOMPARE(s.initGamma(), 100);
    }

    void uvcChangesReachTheCamera()
    {
        uvcCamera("/dev/video2:09a10022");
        ClCameraSetting s;
        s.slotRecvContrastChange(50);
        QCOMPARE(lastSet(*m_rig.uvc, kPU, 3), 50);
        QCOMPARE(s.initCont(), 50);
        s.slotRecvWhiteChange(4567);
        QCOMPARE(lastSet(*m_rig.uvc, kPU, 10), 4500);
        QCOMPARE(s.initWhite(), 4567);
        s.slotRecvGammaChange(300);
        QCOMPARE(lastSet(*m_rig.uvc, kPU, 9), 300);
        s.slotRecvFlickerClicked("enaBtn2");
        QCOMPARE(lastSet(*m_rig.uvc, kPU, 5), 2);
        QCOMPARE(s.initFlicker(), 1);
        s.slotRecvBackFocusClicked("enaBtn2");
        QCOMPARE(lastSet(*m_rig.uvc, kPU, 1), 0);
        QCOMPARE(s.initBacklight(), 1);
        s.slotRecvFlickerClicked("enaBtn3");
        QCOMPARE(s.initFlicker(), 1);
        // Automatic white balance on, then manual again at the kept value in 100s.
        s.slotRecvAutoWhite("auto");
        QCOMPARE(m_rig.uvc->current(kPU, 11), 1);
        m_rig.uvc->clearLog();
        s.slotRecvAutoWhite("manual");
        QCOMPARE(lastSet(*m_rig.uvc, kPU, 10), 4500);
        // Focus by hand.
        s.slotRecvFocusChange(512);
        QCOMPARE(lastSet(*m_rig.uvc, kCT, 6), 512);
    }

    // Each panel control that reaches a UVC control of its own: the slot, its argument, the unit and selector
    // written and the value the camera then holds.
    // clang-format off
    void uvcControlRows_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QVariant>("arg");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("selector");
        QTest::addColumn<qint64>("held");
        QTest::newRow("305 brightness") << "slotRecvIrisChange" << QVariant(77) << kPU << 2 << qint64(77);
        QTest::newRow("613 hue") << "slotRecvTintChange" << QVariant(-5) << kPU << 6 << qint64(-5);
        QTest::newRow("618 saturation") << "slotRecvVividChange" << QVariant(40) << kPU << 7 << qint64(40);
        QTest::newRow("623 sharpness") << "slotRecvClarityChange" << QVariant(3) << kPU << 8 << qint64(3);
        // Exposure steps are powers of two of a second: 2^-5 s is 312 units of 100 us.
        QTest::newRow("704 exposure time") << "slotRecvExposureChange" << QVariant(-5) << kCT << 4 << qint64(312);
        QTest::newRow("704 exposure by hand") << "slotRecvAutoExposure" << QVariant(QStringLiteral("manual")) << kCT << 4
                                              << qint64(-1);
        QTest::newRow("702 automatic exposure") << "slotRecvAutoExposure" << QVariant(QStringLiteral("auto")) << kCT << 2
                                                << qint64(-2);
        QTest::newRow("400 automatic focus") << "slotRecvAutoFocus" << QVariant(QStringLiteral("auto")) << kCT << 8
                                             << qint64(1);
        // The camera's priority values: 8 on, 1 off; the panel's first button turns the priority on.
        QTest::newRow("706 low light, first button") << "slotRecvLowLightClicked" << QVariant(QStringLiteral("enaBtn1"))
                                                     << kCT << 3 << qint64(8);
        QTest::newRow("706 low light, second button") << "slotRecvLowLightClicked" << QVariant(QStringLiteral("enaBtn2"))
                                                      << kCT << 3 << qint64(1);
    }
    // clang-format on
    void uvcControlRows()
    {
        QFETCH(QString, slot);
        QFETCH(QVariant, arg);
        QFETCH(int, unit);
        QFETCH(int, selector);
        QFETCH(qint64, held);
        uvcCamera("/dev/video2:09a10022");
        ClCameraSetting s;
        m_rig.uvc->clearLog();
        const QByteArray name = slot.toLatin1();
        const bool called = arg.type() == QVariant::Int
            ? QMetaObject::invokeMethod(&s, name.constData(), Q_ARG(int, arg.toInt()))
            : QMetaObject::invokeMethod(&s, name.constData(), Q_ARG(QString, arg.toString()));
        QVERIFY(called);
        const qint64 value = lastSet(*m_rig.uvc, unit, selector, unit == kPU && selector == 6);
        qInfo("%s: unit %d selector %d holds %lld", QTest::currentDataTag(), unit, selector, value);
        if (held == -1) // the kept exposure time, written back
            QVERIFY(value != -999999);
        else if (held == -2) // the automatic mode: any mode but manual (1)
            QVERIFY(value != -999999 && value != 1);
        else
            QCOMPARE(value, held);
        // A switch reads back as the button that set it (0 the first).
        if (slot == QLatin1String("slotRecvLowLightClicked")) {
            ClCameraSetting again;
            again.initialize();
            QCOMPARE(again.initLowlight(), arg.toString() == QLatin1String("enaBtn1") ? 0 : 1);
        }
    }

    // clang-format off
    void streamChoice_data()
    {
        QTest::addColumn<QList<stMEDIACONFIG>>("configs");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<long long>("interval");
        QTest::addColumn<QList<int>>("expected"); // bitResolution, bitFrameRate, selResIndex, selFraIndex
        const QList<stMEDIACONFIG> camera = {config(1280, 720, 333333), config(1280, 720, 666666),
                                             config(1920, 1080, 333333), config(640, 480, 666666, 0)};
        QTest::newRow("720p stored") << camera << QSize(1280, 720) << 666666LL << QList<int>{0b1000101, 0b11, 1, 0};
        QTest::newRow("1080p stored") << camera << QSize(1920, 1080) << 333333LL << QList<int>{0b1000101, 0b10, 2, 0};
        QTest::newRow("stored size not offered") << camera << QSize(800, 600) << 333333LL << QList<int>{0b1000101, 0, 0, 0};
        QTest::newRow("no configurations") << QList<stMEDIACONFIG>{} << QSize(1280, 720) << 666666LL
                                           << QList<int>{0, 0, 0, 0};
    }
    // clang-format on

    void streamChoice()
    {
        QFETCH(QList<stMEDIACONFIG>, configs);
        QFETCH(QSize, stored);
        QFETCH(long long, interval);
        QFETCH(QList<int>, expected);
        uvcCamera("/dev/video2:09a10022");
        ClSetting setting;
        setting.setValue("env/uvc_width", stored.width());
        setting.setValue("env/uvc_height", stored.height());
        setting.setValue("env/uvc_framerate", qint64(interval));
        ClCameraSetting s;
        s.setConfigSource([configs] { return configs; });
        s.initialize();
        QCOMPARE((QList<int>{s.bitResolution(), s.bitFrameRate(), s.selResIndex(), s.selFraIndex()}), expected);
    }

    // A second camera offers only its own rows.
    void offeredRowsFollowTheCameraReadLast()
    {
        uvcCamera("/dev/video2:09a10022");
        QList<stMEDIACONFIG> configs = {config(3840, 2160, 333333), config(1280, 720, 166666)};
        ClCameraSetting s;
        s.setConfigSource([&configs] { return configs; });
        s.initialize();
        QCOMPARE(s.bitResolution(), (1 << 8) | (1 << 2));
        QCOMPARE(s.bitFrameRate(), 1 << 2);
        configs = {config(640, 480, 666666)};
        s.initialize();
        QCOMPARE(s.bitResolution(), 1 << 0);
        QCOMPARE(s.bitFrameRate(), 0);
    }

    void changedResolutionOffersItsFrameRates()
    {
        ClCameraSetting s;
        s.setConfigSource([] {
            return QList<stMEDIACONFIG>{config(1280, 720, 333333), config(1920, 1080, 555555),
                                        config(1920, 1080, 476190), config(1920, 1080, 166666, 0)};
        });
        s.setResolution("1080P");
        s.slotChangeResolution();
        QCOMPARE(s.bitFrameRate(), 0b11000);
        s.setResolution("unknown"); // 1280 x 720
        s.slotChangeResolution();
        QCOMPARE(s.bitFrameRate(), 0b10);
    }

    // Through the simulated camera node: the rates offered for a size are the intervals its node lists for that
    // size, a third and fourth interval included, and no others.
    void frameRatesComeFromTheCameraNode()
    {
        auto io = std::make_shared<FakeV4l2Io>();
        io->setExtensionCamera(m_rig.uvc);
        io->setFormats({{V4L2_PIX_FMT_MJPEG,
                         {QSize(1920, 1080), QSize(1280, 720)},
                         false,
                         {{{1, 30}, {1, 15}, {1, 5}}, {{1, 60}, {1, 30}, {1, 21}, {1, 18}}}}});
        auto restore = qScopeGuard([this] { QVERIFY(m_rig.setUp()); });
        CamCtlRig::ctl()->setUvcPortOpener(
            [io](const QString&) -> std::shared_ptr<AbsUvcCameraPort> { return std::make_shared<V4l2UvcPort>(io); });
        ClSetting setting;
        setting.setValue("env/uvc_width", 1280);
        setting.setValue("env/uvc_height", 720);
        setting.setValue("env/uvc_framerate", qint64(476190));
        uvcCamera("/dev/video2:09a10022");
        ClCameraSetting s;
        s.initialize();
        QCOMPARE(s.bitResolution(), (1 << 6) | (1 << 2));
        QCOMPARE(s.bitFrameRate(), 0b11110); // 30, 60, 18 and 21 fps
        QCOMPARE(s.selFraIndex(), 3);
        s.setResolution("1080P");
        s.slotChangeResolution();
        QCOMPARE(s.bitFrameRate(), 0b00011); // 15 and 30 fps; 5 fps has no row
    }

    // clang-format off
    void apply_data()
    {
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("framerate");
        QTest::addColumn<QList<qint64>>("stored"); // width, height, interval, media type
        QTest::newRow("18 fps") << "1080P" << "18fps" << QList<qint64>{1920, 1080, 555555, 3};
        QTest::newRow("21 fps") << "4K" << "21fps" << QList<qint64>{3840, 2160, 476190, 3};
        QTest::newRow("unknown rate") << "VGA" << "24fps" << QList<qint64>{640, 480, 666666, 3};
        QTest::newRow("empty") << "" << "" << QList<qint64>{1280, 720, 666666, 3};
    }
    // clang-format on

    void apply()
    {
        QFETCH(QString, resolution);
        QFETCH(QString, framerate);
        QFETCH(QList<qint64>, stored);
        ClCameraSetting s;
        QSignalSpy reconnect(&s, &ClCameraSetting::sigReconnect);
        s.setResolution(resolution);
        s.setFramerate(framerate);
        s.slotRecvApplyPushButton();
        QCOMPARE(reconnect.count(), 1);
        ClSetting setting;
        QCOMPARE((QList<qint64>{setting.getValue("env/uvc_width").toLongLong(),
                                setting.getValue("env/uvc_height").toLongLong(),
                                setting.getValue("env/uvc_framerate").toLongLong(),
                                setting.getValue("env/uvc_mediatype").toLongLong()}),
                 stored);
        // No network camera: nothing more follows.
        QTest::qWait(1100);
        QCOMPARE(reconnect.count(), 1);
    }

    // An NZ-4 (product 33) asks its colour and scene modes through the extension unit; the panel may show its
    // values once both answered.
    void colourAndSceneChain()
    {
        m_rig.uvc->setReplyFunction([](const QByteArray& text) { return modeReply(text, "Gray", "Document"); });
        uvcCamera("/dev/video2:09a10021");
        ClCameraSetting s;
        s.initialize();
        QVERIFY(!s.compinit());
        QTRY_VERIFY_WITH_TIMEOUT(s.compinit(), 20000);
        QCOMPARE(s.initColormode(), 1);
        QCOMPARE(s.initScenemode(), 1);
        QCOMPARE(s.stateRequest(), int(ClModeStateChain::STATE_NONE));
    }

    // Default settings and the mode buttons go to the camera as JSON through the extension unit.
    void jsonSettingsReachTheCamera()
    {
        uvcCamera("/dev/video2:09a10020"); // an HJ-5 takes every setting as JSON and answers each
        ClCameraSetting s;
        s.slotRecvDefaultClick(); // before the first initialize there is no proxy: nothing is sent
        QTest::qWait(100);
        QVERIFY(!m_rig.uvc->lastRequestBlock().contains("DEFAULT"));
        s.initialize();
        QVERIFY(s.compinit());
        const struct
        {
            std::function<void()> act;
            const char* expected;
        } rows[] = {
            {[&] { s.slotRecvDefaultClick(); }, "DEFAULTSETTING"},
            {[&] { s.slotRecvColorModeClicked("enaBtn4"); }, "Black-and-White"},
            {[&] { s.slotRecvSceneModeClicked("enaBtn2"); }, "Document"},
            {[&] { s.slotRecvPriorityModeClicked("enaBtn2"); }, "Image Quality Priority"},
            {[&] { s.slotRecvAntiFlickerClicked("enaBtn2"); }, "ANTIFLICKER"},
            {[&] { s.slotRecvAutoNoise("auto"); }, "\"auto\":true"},
            {[&] { s.slotRecvNoiseChange(3); }, "\"pos\":3"},
        };
        // The back end carries one request at a time: each row waits for the answer of the one before.
        QSignalSpy answers(ClCamSetting::getInstance(), &AbsCamSetting::onSetResultRecv);
        int answered = 0;
        for (const auto& row : rows) {
            row.act();
            ++answered;
            QTRY_VERIFY2_WITH_TIMEOUT(m_rig.uvc->lastRequestBlock().contains(row.expected), row.expected, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(answers.count() >= answered, 20000);
        }
        QCOMPARE(s.initAntiflick(), 1);
    }

    void unknownModeTexts()
    {
        m_rig.uvc->setReplyFunction([](const QByteArray& text) { return modeReply(text, "Sepia", "Stage"); });
        uvcCamera("/dev/video2:09a10021");
        ClCameraSetting s;
        s.initialize();
        QTRY_VERIFY_WITH_TIMEOUT(s.compinit(), 20000);
        QCOMPARE(s.initColormode(), -1);
        QCOMPARE(s.initScenemode(), -1);
    }

    // Answers as the proxy delivers them, one table row each: what the controller asks next and what it sets.
    void answerChain()
    {
        ClCameraSetting s;
        s.initialize(); // no camera: the proxy is taken, nothing is asked
        QVERIFY(s.compinit());
        ClCamSetting* proxy = ClCamSetting::getInstance();
        QSignalSpy resolution(&s, &ClCameraSetting::sigSetResolution);

        emit proxy->onGetResultRecv(1, AbsCamSetting::ID_FRAMERATE_GET, 0, QString());
        QVERIFY(s.compinit());
        emit proxy->onGetResultRecv(1, AbsCamSetting::ID_MODESTATE_GET, 0, QString("Negative"));
        QCOMPARE(s.initColormode(), 0); // no colour question was asked: the answer is ignored
        QCOMPARE(resolution.count(), 0);

        // A failed colour answer stops the chain before the scene; compinit stays false.
        uvcCamera("/dev/video2:09a10022");
        s.initialize();
        QCOMPARE(s.stateRequest(), int(ClModeStateChain::STATE_COLOR));
        emit proxy->onGetResultRecv(2, AbsCamSetting::ID_MODESTATE_GET, AbsCamSetting::RESULT_FAILED,
                                    QString("Black-and-White"));
        QCOMPARE(s.initColormode(), 3);
        QCOMPARE(s.stateRequest(), int(ClModeStateChain::STATE_SCENE));
        emit proxy->onGetResultRecv(3, AbsCamSetting::ID_MODESTATE_GET, 0, QString("Normal"));
        QCOMPARE(s.initScenemode(), 0);
        QVERIFY(s.compinit());
        // A resolution written on an HJ-5 (product 32) clears the shown resolution label.
        emit proxy->onSetResultRecv(4, AbsCamSetting::ID_RESOLUTION_SET, 0);
        QCOMPARE(resolution.count(), 0);
        m_rig.reset();
        uvcCamera("/dev/video2:09a10020");
        emit proxy->onSetResultRecv(5, AbsCamSetting::ID_RESOLUTION_SET, 0);
        QCOMPARE(resolution.count(), 1);
        QCOMPARE(resolution.at(0).at(0).toString(), QString());
    }

    // A vendor-USB camera has no picture controls to read and takes no mode questions: the panel may show at
    // once; its settings go to the camera's queue, which answers each.
    void vendorUsbCamera()
    {
        SimUsbBus bus;
        auto camera = SimModelV1::makeQ3zx(0x0015);
        bus.attach(camera);
        m_rig.makeCurrent(2, "09a10015");
        ClCamSetting::getInstance()->visualPresenterChanged();
        QCOMPARE(CamCtlRig::ctl()->setup(), 2);
        ClUsbDriverForPM4* driver = CamCtlRig::ctl()->getUsbInstance();
        driver->setUsbBackend(&bus);
        QCOMPARE(driver->openDevice(0x09A10015, QStringLiteral("09a10015")), 0);
        ClDocTvusbSetting::getInstance()->setUvcInstance(driver, 0x09A10015);

        ClCameraSetting s;
        s.initialize();
        QVERIFY(s.compinit());
        QCOMPARE((QList<int>{s.bitResolution(), s.initColormode(), s.stateRequest()}), (QList<int>{0, 0, 0}));
        QSignalSpy answers(ClCamSetting::getInstance(), &AbsCamSetting::onSetResultRecv);
        s.slotRecvDefaultClick();
        QTRY_COMPARE(answers.count(), 1);
        QCOMPARE(answers.at(0).at(1).toUInt(), quint32(AbsCamSetting::ID_DEFAULTSETTING));
        s.slotRecvContrastChange(10); // no UVC camera: nothing to carry it, only kept
        QCOMPARE(s.initCont(), 10);
        s.setResolution("1080P");
        s.slotRecvApplyPushButton();
        QCOMPARE(ClSetting().getValue("env/uvc_width").toInt(), 1920);

        ClDocTvusbSetting::getInstance()->setUvcInstance(nullptr, 0);
        driver->closeDevice(0x09A10015);
    }

    // The panel hears of a changed camera once the settings proxy has picked or dropped its back end, even when
    // its own receiver was connected before the proxy's.
    // So does a controller made before any camera and never opened: the panel binds its lost state when it is made.
    void reachableFollowsTheBackEnd_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("panel opened") << true;
        QTest::newRow("panel never opened") << false;
    }

    void reachableFollowsTheBackEnd()
    {
        QFETCH(bool, opened);
        ClCameraSetting s;
        if (opened)
            s.initialize();
        QCOMPARE(m_rig.reachableAcrossALoss(&s, &ClCameraSetting::reachableChanged, [&s] { return s.reachable(); }),
                 (QList<bool>{true, false}));
    }

    void qmlSingletonPerEngine()
    {
        ClCameraSetting::registerQmlType();
        QQmlEngine a;
        QQmlEngine b;
        auto singleton = [](QQmlEngine& e) {
            QQmlComponent c(&e);
            c.setData("import QtQml 2.0\nimport tavo.CamSetCtrl 1.0\nQtObject { property var s: CamSetCtrl }", QUrl());
            std::unique_ptr<QObject> o(c.create());
            return o ? o->property("s").value<QObject*>() : nullptr;
        };
        QObject* first = singleton(a);
        QVERIFY(qobject_cast<ClCameraSetting*>(first));
        QCOMPARE(singleton(a), first);
        QVERIFY(singleton(b) != first);
    }
};

QTEST_MAIN(TstCameraSetting)
#include "tst_camerasetting.moc"
