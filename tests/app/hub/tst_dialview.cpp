// The hub's wiring and routing with fake windows, rig QML roots, a fake recorder, fake camera bring-up and
// fake grabs; any QML or connection warning fails the test.
#include "ClCamDevice.h"
#include "ClSelector.h"
#include "ClSelectorWidget.h"
#include "ClSetting.h"
#include "ClSpread.h"
#include "ClVisualPresenter.h"
#include "ClWidgetDiskWarning.h"
#include "HubFakes.h"
#include "SettingsSandbox.h"
#include "SmallVolume.h"
#include "TvDialView.h"
#include "ViewerResources.h"

#include <QApplication>
#include <QBitmap>
#include <QDirIterator>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

class TstDialView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    RigLog m_log;
    FakeParts* m_parts = nullptr;
    std::unique_ptr<TvDialView> m_hub;

    // A hub as the start-up makes it: source, initialize, screen, then the delayed set-up.
    void makeHub(bool bDelayedSetup = true, const QRect& screen = QRect(0, 0, 1920, 1080))
    {
        auto parts = std::make_unique<FakeParts>(&m_log);
        m_parts = parts.get();
        m_hub = std::make_unique<TvDialView>(std::move(parts));
        m_hub->rootContext()->setContextProperty(QStringLiteral("rigLog"), &m_log);
        m_hub->setSource(QUrl(QStringLiteral("qrc:qml/DialMenu.qml")));
        QVERIFY(m_hub->initialize());
        // Shown, as the start-up shows it: a hidden dial stays hidden when the board takes the focus.
        m_hub->show();
        QVERIFY(QMetaObject::invokeMethod(m_hub.get(), "slotScreenInfo", Q_ARG(QVariant, screen)));
        if (bDelayedSetup) {
            m_hub->initSideView();
            m_hub->ShowMenu();
            m_hub->initBtmView();
            m_hub->ShowBottm();
            m_hub->initCameraSet();
            m_hub->initCameraCtrl();
        }
        m_log.clear();
    }
    // A hub with the program's own recording component, on a small screen; with holdScreen the screen's answer
    // waits for the test.
    void makeHubWithRealRecorder(bool holdScreen = false)
    {
        auto parts = std::make_unique<FakeParts>(&m_log);
        parts->realRecorder = true;
        parts->holdScreen = holdScreen;
        m_parts = parts.get();
        m_hub = std::make_unique<TvDialView>(std::move(parts));
        m_hub->rootContext()->setContextProperty(QStringLiteral("rigLog"), &m_log);
        m_hub->setSource(QUrl(QStringLiteral("qrc:qml/DialMenu.qml")));
        QVERIFY(m_hub->initialize());
        QVERIFY(QMetaObject::invokeMethod(m_hub.get(), "slotScreenInfo", Q_ARG(QVariant, QRect(0, 0, 640, 360))));
        m_log.clear();
    }
    // The save warnings of a kind on the screen.
    template <class T>
    static QList<T*> shownWarnings()
    {
        QList<T*> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                shown << t;
        }
        return shown;
    }
    QQuickView* win(AbsDialParts::eWindow kind) { return m_hub->window(kind); }
    void dial(const QString& cmd, const QString& param = QString())
    {
        QMetaObject::invokeMethod(m_hub->rootObject(), "sigReqSendCmd", Q_ARG(QVariant, cmd), Q_ARG(QVariant, param));
    }
    QList<TV_CMD> recorderGot() const { return m_parts->recorder->received; }
    // The program's loop until the hub quits it; a quit that never comes ends it with 99.
    static int execBounded()
    {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, [] { qApp->exit(99); });
        guard.start(60000);
        return qApp->exec();
    }

    QQuickView* winNamed(const QString& name)
    {
        static const QMap<QString, AbsDialParts::eWindow> l_kinds{
            {"drawing", AbsDialParts::eWIN_DRAWING},        {"wbBar", AbsDialParts::eWIN_WB_BAR},
            {"statusIcon", AbsDialParts::eWIN_STATUS_ICON}, {"side", AbsDialParts::eWIN_SIDE_MENU},
            {"bottom", AbsDialParts::eWIN_BOTTOM_MENU},     {"camControl", AbsDialParts::eWIN_CAM_CONTROL},
            {"camSetting", AbsDialParts::eWIN_CAM_SETTING}, {"recSetting", AbsDialParts::eWIN_REC_SETTING},
            {"pcMenu", AbsDialParts::eWIN_PC_MENU}};
        if (name == QLatin1String("dial"))
            return m_hub.get();
        if (name == QLatin1String("recSetting") && !win(AbsDialParts::eWIN_REC_SETTING))
            m_hub->initRecSetting();
        if (name == QLatin1String("pcMenu") && !win(AbsDialParts::eWIN_PC_MENU))
            m_hub->initPcView();
        return win(l_kinds.value(name));
    }
    // The exit question is read into the log and answered with Cancel.
    void readExitQuestion()
    {
        QTimer::singleShot(0, this, [this] {
            QMessageBox* box = m_hub->exitQuestion();
            QVERIFY(box);
            m_log.add("exit:title " + box->windowTitle());
            m_log.add("exit:text " + box->text());
            QStringList buttons;
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            buttons.sort();
            m_log.add("exit:buttons " + buttons.join(','));
            m_log.add("exit:default " + box->defaultButton()->text());
            box->button(QMessageBox::Cancel)->click();
        });
        m_hub->slotClose();
    }
    // One step of a routing row: "<source> <word> [param]", where the source is a window root that sends
    // words (dial, side, bottom, pc, contents), the drawing window's own signals (drawing focusIn | rightPress |
    // rightRelease), or a preparation: show <window>, size <window> <w> <h>, move <window> <x> <y>, sideRight,
    // exit.
    void step(const QString& text)
    {
        const QStringList w = text.split(' ');
        const QString source = w.value(0), word = w.value(1), param = w.value(2);
        auto sendOne = [](QObject* root, const QString& cmd) {
            QVERIFY(QMetaObject::invokeMethod(root, "sigReqSendCmd", Q_ARG(QVariant, cmd)));
        };
        auto* drawing = static_cast<FakeView*>(win(AbsDialParts::eWIN_DRAWING));
        if (source == QLatin1String("dial"))
            dial(word, param);
        else if (source == QLatin1String("side"))
            sendOne(win(AbsDialParts::eWIN_SIDE_MENU)->rootObject(), word);
        else if (source == QLatin1String("bottom"))
            sendOne(win(AbsDialParts::eWIN_BOTTOM_MENU)->rootObject(), word);
        else if (source == QLatin1String("pc"))
            sendOne(winNamed("pcMenu")->rootObject(), word);
        else if (source == QLatin1String("contents"))
            QVERIFY(QMetaObject::invokeMethod(drawing->rootObject(), "sigReqSendContentsCmd", Q_ARG(QVariant, word)));
        else if (source == QLatin1String("drawing") && word == QLatin1String("focusIn"))
            emit drawing->sigDrawingFocusIn();
        else if (source == QLatin1String("drawing") && word == QLatin1String("rightPress"))
            emit drawing->sigTvEventMouseRightPress();
        else if (source == QLatin1String("drawing") && word == QLatin1String("rightRelease"))
            emit drawing->sigTvEventMouseRightRelase();
        else if (source == QLatin1String("show"))
            winNamed(word)->show();
        else if (source == QLatin1String("size")) {
            QQuickView* view = winNamed(word);
            view->resize(param.toInt(), w.value(3).toInt());
            view->rootObject()->setSize(view->size());
        } else if (source == QLatin1String("move"))
            winNamed(word)->setPosition(param.toInt(), w.value(3).toInt());
        else if (source == QLatin1String("sideRight"))
            m_parts->sideLeft = false;
        else if (source == QLatin1String("exit"))
            readExitQuestion();
        else
            QFAIL(qPrintable("unknown step " + text));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The offscreen platform has no OpenGL.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        qputenv("HOME", m_home.path().toUtf8());
        useSettingsSandbox(m_home.path() + "/config");
        Q_INIT_RESOURCE(hubrigs);
        initViewerResources();
        WarningWatch::install();
    }
    void init() { WarningWatch::take(); }
    void cleanup()
    {
        m_hub.reset();
        const QStringList warnings = WarningWatch::take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void wiresWithoutWarningsAndPlacesWindows()
    {
        makeHub();
        QCOMPARE(m_hub->scaleX(), 1.0);
        QCOMPARE(m_hub->scaleY(), 1.0);
        QQuickView* wb = win(AbsDialParts::eWIN_WB_BAR);
        // Placed by the screen: whole, on the bottom edge; collapsed by its own words.
        QCOMPARE(wb->position(), QPoint(960 - wb->width() / 2, 1080 - wb->height()));
        QCOMPARE(win(AbsDialParts::eWIN_DRAWING)->position(), QPoint(0, 0));
        // Side mask: top int((h / 15 + 5) * 2 - 30).
        QCOMPARE(win(AbsDialParts::eWIN_SIDE_MENU)->mask().boundingRect().top(), int((1080 / 15.0 + 5) * 2 - 30));
        // The drawing window publishes the capture object and the selector.
        QQmlContext* ctx = win(AbsDialParts::eWIN_DRAWING)->rootContext();
        QCOMPARE(ctx->contextProperty("selectorWidget").value<QObject*>(), m_hub->selector());
        QCOMPARE(ctx->contextProperty("screenObject").value<QObject*>(), m_hub->screenCapture());
    }

    void screenOf4kScalesSideMask()
    {
        makeHub(true, QRect(0, 0, 3840, 2160));
        QCOMPARE(m_hub->scaleX(), 2.0);
        // The column of buttons: 10 from the window's left edge, 2160 / 15 wide, down to the screen's bottom.
        QCOMPARE(win(AbsDialParts::eWIN_SIDE_MENU)->mask().boundingRect(), QRect(10, 268, 144, 2160 - 268));
    }

    void dialWordReachesDrawingQmlBeforeHub()
    {
        makeHub();
        dial("pen", "red");
        const int drawAt = m_log.indexOf("draw:slotReqSendCmd pen red");
        const int hubAt = m_log.indexOf("drawingWin:slotRecvDialCmd pen");
        QVERIFY2(drawAt >= 0 && hubAt > drawAt, qPrintable(m_log.lines.join('\n')));
        QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_PEN);
        dial("marker");
        QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_MARKER);
        QCOMPARE(m_hub->toolWord(), QStringLiteral("marker"));
    }

    void recordButtonRoundTrips()
    {
        makeHub();
        // Dial start, dial stop: the button is not flipped by the hub.
        dial("rec", "start");
        QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_REC);
        QVERIFY(m_hub->isRecording());
        QVERIFY(win(AbsDialParts::eWIN_STATUS_ICON)->isVisible());
        QVERIFY(m_log.has("status:slotViewIcon status_recording"));
        QVERIFY(m_log.has("side:slotStateCmd rec recording"));
        QVERIFY(win(AbsDialParts::eWIN_DRAWING)->flags() & Qt::WindowDoesNotAcceptFocus);
        dial("rec", "stop");
        QVERIFY(!m_hub->isRecording());
        QVERIFY(!m_log.has("dial:slotRecStateChange"));
        QVERIFY(!(win(AbsDialParts::eWIN_DRAWING)->flags() & Qt::WindowDoesNotAcceptFocus));
        QVERIFY(!win(AbsDialParts::eWIN_STATUS_ICON)->isVisible());

        // Side-menu stop and a stop by the component flip the button.
        dial("rec", "start");
        m_log.clear();
        QVERIFY(QMetaObject::invokeMethod(win(AbsDialParts::eWIN_SIDE_MENU)->rootObject(), "sigReqSendCmd",
                                          Q_ARG(QVariant, QStringLiteral("recording"))));
        QCOMPARE(m_log.lines.count("dial:slotRecStateChange"), 1);
        dial("rec", "start");
        m_log.clear();
        emit m_parts->recorder->sigSendCmd(TvCmd::make(TvCmdId::REC_STOPPED));
        QCOMPARE(m_log.lines.count("dial:slotRecStateChange"), 1);

        // Started from the recording-settings window: the hub flips the button and closes the window.
        QVERIFY(QMetaObject::invokeMethod(win(AbsDialParts::eWIN_SIDE_MENU)->rootObject(), "sigReqSendCmd",
                                          Q_ARG(QVariant, QStringLiteral("rec"))));
        QVERIFY(win(AbsDialParts::eWIN_REC_SETTING)->isVisible());
        m_log.clear();
        QVERIFY(QMetaObject::invokeMethod(win(AbsDialParts::eWIN_REC_SETTING)->rootObject(), "sigReqSendCmd",
                                          Q_ARG(QVariant, QStringLiteral("rec_start"))));
        QVERIFY(m_hub->isRecording());
        QCOMPARE(m_log.lines.count("dial:slotRecStateChange"), 1);
        QVERIFY(!win(AbsDialParts::eWIN_REC_SETTING)->isVisible());
        // While recording, the side word "rec" places the window but does not show it.
        QVERIFY(QMetaObject::invokeMethod(win(AbsDialParts::eWIN_SIDE_MENU)->rootObject(), "sigReqSendCmd",
                                          Q_ARG(QVariant, QStringLiteral("rec"))));
        QVERIFY(!win(AbsDialParts::eWIN_REC_SETTING)->isVisible());
        QSignalSpy blink(m_hub.get(), &TvDialView::sigStatusIcon);
        const bool before = win(AbsDialParts::eWIN_STATUS_ICON)->isVisible();
        QTRY_COMPARE_WITH_TIMEOUT(win(AbsDialParts::eWIN_STATUS_ICON)->isVisible(), !before, 20000);
    }

    void modeSwitches()
    {
        makeHub();
        // Mask tool on, then whiteboard mode: the bottom menu releases mask, the tool value stays.
        QObject* bottomRoot = win(AbsDialParts::eWIN_BOTTOM_MENU)->rootObject();
        QMetaObject::invokeMethod(bottomRoot, "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("mask")));
        QCOMPARE(m_hub->bottomTool(), ClToolState::eTOOL_MASK);
        QVERIFY(m_log.has("drawingWin:slotRecvDialCmd mask"));
        dial("mode", "wb");
        QVERIFY(m_log.has("bottom:slotBtnRelease mask"));
        QVERIFY(m_log.has("bottom:slotReqSendCmd mode wb"));
        QCOMPARE(m_hub->bottomTool(), ClToolState::eTOOL_MASK);
        QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_WB);
        QVERIFY(win(AbsDialParts::eWIN_WB_BAR)->isVisible());
        QMetaObject::invokeMethod(bottomRoot, "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("mask")));
        QCOMPARE(m_hub->bottomTool(), ClToolState::eTOOL_NONE);
        QVERIFY(m_log.has("dial:changePenMarker pen"));

        // Hand with a bottom tool: the hand state without a cursor word.
        QMetaObject::invokeMethod(bottomRoot, "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("scroll")));
        m_log.clear();
        dial("hand");
        QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_HAND);
        QVERIFY(!m_log.has("drawingWin:slotRecvDialCmd hand"));
        // The side menu's background choice releases scroll.
        QMetaObject::invokeMethod(win(AbsDialParts::eWIN_SIDE_MENU)->rootObject(), "sigReqSendBackCmd",
                                  Q_ARG(QVariant, QStringLiteral("bg")), Q_ARG(QVariant, 1));
        QVERIFY(m_log.has("bottom:slotBtnRelease scroll"));

        // Eraser object sets the eraser state: the right button erases with "pen"; erase-all returns to the tool.
        dial("marker");
        dial("eraser", "object");
        QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_ERASER);
        m_log.clear();
        emit static_cast<FakeView*>(win(AbsDialParts::eWIN_DRAWING))->sigTvEventMouseRightPress();
        QVERIFY(m_log.has("draw:slotMouseEraser true pen"));
        dial("eraser", "all");
        QTRY_VERIFY_WITH_TIMEOUT(m_log.has("dial:changePenMarker marker"), 20000);

        // Camera mode without a camera: only the side menu's camera group.
        m_log.clear();
        dial("mode", "camera");
        QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_CAMERA);
        QVERIFY(m_log.has("side:slotStateCmd camera show"));
        QVERIFY(!win(AbsDialParts::eWIN_CAM_CONTROL)->isVisible());
        QVERIFY(!win(AbsDialParts::eWIN_WB_BAR)->isVisible());

        // PC mode by the shortcut codes: the PC menu opens at the dial's centre, the others go away.
        for (int code : {16, 17}) {
            m_hub->setPosition(100, 200);
            m_hub->resize(300, 300);
            m_hub->show();
            emit static_cast<FakeView*>(win(AbsDialParts::eWIN_DRAWING))
                ->sigEventShutcut(ClShortcutEvent::eShortcut(code));
            QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_PC);
            QVERIFY(!m_hub->isVisible());
            QVERIFY(!win(AbsDialParts::eWIN_SIDE_MENU)->isVisible());
            QVERIFY(win(AbsDialParts::eWIN_PC_MENU)->isVisible());
            QCOMPARE(win(AbsDialParts::eWIN_PC_MENU)->position(), QPoint(250, 350));
            QMetaObject::invokeMethod(win(AbsDialParts::eWIN_PC_MENU)->rootObject(), "sigReqSendCmd",
                                      Q_ARG(QVariant, QStringLiteral("viewer")));
            QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_CAMERA);
            // The board first; the dial once the board is on the screen.
            QVERIFY(win(AbsDialParts::eWIN_DRAWING)->isVisible());
            QTRY_VERIFY(m_hub->isVisible());
            QVERIFY(!win(AbsDialParts::eWIN_PC_MENU)->isVisible());
        }
        emit static_cast<FakeView*>(win(AbsDialParts::eWIN_DRAWING))->sigEventShutcut(ClShortcutEvent::eShortcut(3));
        QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_CAMERA);
    }

    // Every word the hub routes: what it is sent from, what it calls (rig and fake logs), the hub's state
    // afterwards, the windows shown and hidden, and a window's place.
    // clang-format off
    void routing_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("action");
        QTest::addColumn<ClToolState::eState>("state");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("place");
        const QStringList focusInChain{"dial:slotFocusInDraw", "sideWin:slotMenuHide", "bottomWin:slotMenuHide",
                                       "wb:slotMultiStored"};
        const QStringList none;
        auto row = [](const char* name) { return &QTest::newRow(name); };
        *row("pen") << "" << "dial pen red" << ClToolState::eSTATE_PEN << QStringList{"draw:slotReqSendCmd pen red", "drawingWin:slotRecvDialCmd pen"} << none << none << none << "";
        *row("marker") << "" << "dial marker" << ClToolState::eSTATE_MARKER << QStringList{"drawingWin:slotRecvDialCmd marker"} << none << none << none << "";
        *row("eraser object") << "dial marker" << "dial eraser object" << ClToolState::eSTATE_ERASER << QStringList{"drawingWin:slotRecvDialCmd eraser"} << none << none << none << "";
        *row("hand") << "" << "dial hand" << ClToolState::eSTATE_HAND << QStringList{"drawingWin:slotRecvDialCmd hand"} << none << none << none << "";
        *row("hand front") << "" << "dial hand front" << ClToolState::eSTATE_PEN << QStringList{"draw:slotReqSendCmd hand front"} << none << none << none << "";
        *row("eraser all") << "" << "dial eraser all" << ClToolState::eSTATE_PEN << QStringList{"draw:slotReqSendCmd eraser all", "drawingWin:slotRecvDialCmd eraser"} << none << none << none << "";
        *row("undo") << "" << "dial undo" << ClToolState::eSTATE_PEN << QStringList{"draw:slotReqSendCmd undo "} << none << none << none << "";
        *row("mode wb") << "dial mode pcdraw" << "dial mode wb" << ClToolState::eSTATE_WB << QStringList{"bottom:slotReqSendCmd mode wb", "side:slotStateCmd camera hide", "side:slotSetVisibleCameraSet false", "side:slotSetVisibleCameraSelect false"} << none << QStringList{"wbBar"} << QStringList{"camControl"} << "";
        *row("mode pcdraw") << "show camControl" << "dial mode pcdraw" << ClToolState::eSTATE_PCDRAW << QStringList{"draw:slotReqSendCmd mode pcdraw", "bottom:slotReqSendCmd mode pcdraw", "side:slotStateCmd camera hide", "side:slotSetVisibleCameraSelect false"} << QStringList{"side:slotStateCmd camera show"} << none << QStringList{"camControl", "wbBar"} << "";
        *row("mode image") << "show camControl" << "dial mode image" << ClToolState::eSTATE_IMAGE << QStringList{"draw:slotReqSendCmd mode image", "bottom:slotReqSendCmd mode image", "side:slotStateCmd camera hide", "side:slotSetVisibleCameraSet false"} << none << none << QStringList{"camControl", "wbBar"} << "";
        *row("mode image releases mask") << "bottom mask" << "dial mode image" << ClToolState::eSTATE_IMAGE << QStringList{"bottom:slotBtnRelease mask", "bottom:slotReqSendCmd mode image"} << none << none << none << "";
        *row("mode camera") << "" << "dial mode camera" << ClToolState::eSTATE_CAMERA << QStringList{"side:slotStateCmd camera show"} << QStringList{"side:slotStateCmd camera hide"} << none << QStringList{"camControl", "wbBar"} << "";
        *row("mode pc") << "show side; show bottom" << "dial mode pc" << ClToolState::eSTATE_PC << QStringList{"dial:slotChangeState state_visible_mode"} << none << QStringList{"pcMenu"} << QStringList{"dial", "side", "bottom", "drawing"} << "";
        *row("rec start") << "" << "dial rec start" << ClToolState::eSTATE_REC << QStringList{"side:slotStateCmd rec recording", "status:slotViewIcon status_recording"} << QStringList{"draw:slotReqSendCmd rec start"} << QStringList{"statusIcon"} << none << "";
        *row("cap") << "show camSetting; show recSetting" << "dial cap" << ClToolState::eSTATE_PEN << (QStringList{"parts:saveCapture", "status:slotViewIcon status_capture"} + focusInChain) << QStringList{"draw:slotReqSendCmd cap "} << QStringList{"statusIcon"} << QStringList{"camSetting", "recSetting"} << "wbBar 810 1020";
        *row("drawing focus-in") << "show camSetting; show recSetting; dial mode wb" << "drawing focusIn" << ClToolState::eSTATE_WB << focusInChain << none << QStringList{"wbBar"} << QStringList{"camSetting", "recSetting"} << "wbBar 810 1020";
        *row("right press, pen") << "" << "drawing rightPress" << ClToolState::eSTATE_PEN << QStringList{"draw:slotMouseEraser true pen"} << none << none << none << "";
        *row("right release, pen") << "" << "drawing rightRelease" << ClToolState::eSTATE_PEN << QStringList{"draw:slotMouseEraser false pen"} << none << none << none << "";
        *row("right release, marker") << "dial marker" << "drawing rightRelease" << ClToolState::eSTATE_MARKER << QStringList{"draw:slotMouseEraser false marker"} << none << none << none << "";
        *row("right release, hand") << "dial hand" << "drawing rightRelease" << ClToolState::eSTATE_HAND << QStringList{"draw:slotMouseEraser false hand"} << none << none << none << "";
        *row("right release, eraser") << "dial marker; dial eraser object" << "drawing rightRelease" << ClToolState::eSTATE_ERASER << QStringList{"draw:slotMouseEraser false pen"} << none << none << none << "";
        *row("maximize") << "dial mode pc" << "pc maximize" << ClToolState::eSTATE_PC << QStringList{"dial:slotChangeState state_menu_pcdraw", "draw:slotReqSendCmd mode pcdraw"} << none << QStringList{"dial", "bottom", "drawing"} << QStringList{"pcMenu", "side"} << "";
        *row("viewer") << "dial mode pc" << "pc viewer" << ClToolState::eSTATE_CAMERA << QStringList{"dial:slotChangeState state_menu_camera", "draw:slotReqSendCmd mode camera", "side:slotStateCmd camera show"} << none << QStringList{"dial", "bottom", "drawing", "side"} << QStringList{"pcMenu"} << "";
        // The windows as on a 1920 x 1080 screen: the dial at rest, the side menu, the bottom menu and the camera
        // controls.
        const QString menus = "size dial 300 300; move dial 100 680; size side 92 1080; size bottom 231 82; "
                              "move bottom 92 998; size camControl 920 80; move camControl 500 1000; ";
        const QString right = "move side 1823 0; sideRight; ";
        *row("sideMenu, side at left") << menus << "side sideMenu" << ClToolState::eSTATE_PEN << none << none << none << none << "dial 100 680";
        *row("sideMenu, side at right") << menus + right << "side sideMenu" << ClToolState::eSTATE_PEN << none << none << none << none << "dial 1520 680";
        // Never over the side menu, nor over the bottom row.
        *row("sideMenu, wide side menu") << menus + "size side 130 1080" << "side sideMenu" << ClToolState::eSTATE_PEN << none << none << none << none << "dial 130 680";
        *row("sideMenu, wide side menu at right") << menus + right + "move side 1700 0" << "side sideMenu" << ClToolState::eSTATE_PEN << none << none << none << none << "dial 1400 680";
        *row("sideMenu, tall bottom row") << menus + "move bottom 92 900" << "side sideMenu" << ClToolState::eSTATE_PEN << none << none << none << none << "dial 100 600";
        // Centred on the screen's height beside the side menu; where that covers the open dial, the free place
        // nearest to it.
        *row("cam, side at left") << menus + "size side 120 1080; size camSetting 400 500" << "side cam" << ClToolState::eSTATE_PEN << none << none << none << none << "camSetting 120 180";
        *row("cam, side at right") << menus + "size side 120 1080; size camSetting 400 500; " + right << "side cam" << ClToolState::eSTATE_PEN << none << none << none << none << "camSetting 1423 290";
        *row("cam, side and dial at right") << menus + "size side 120 1080; size camSetting 400 500; move dial 1400 680; " + right << "side cam" << ClToolState::eSTATE_PEN << none << none << none << none << "camSetting 1423 180";
        // Above the bottom row where centring would reach into it, and at the top when it cannot fit; beside the
        // dial when it cannot go above it.
        *row("cam, tall panel") << menus + "size camSetting 400 960" << "side cam" << ClToolState::eSTATE_PEN << none << none << none << none << "camSetting 400 38";
        *row("cam, tall panel, dial elsewhere") << menus + "size camSetting 400 960; move dial 1000 100" << "side cam" << ClToolState::eSTATE_PEN << none << none << none << none << "camSetting 92 38";
        *row("cam, taller than the screen") << menus + "size camSetting 400 1100" << "side cam" << ClToolState::eSTATE_PEN << none << none << none << none << "camSetting 92 0";
        *row("text") << "" << "side text" << ClToolState::eSTATE_PEN << QStringList{"drawingWin:slotRecvSideCmd text"} << none << none << none << "";
        *row("capturearea") << "" << "side capturearea" << ClToolState::eSTATE_PEN << QStringList{"drawingWin:slotRecvSideCmd capturearea"} << none << none << none << "";
        *row("mask") << "" << "bottom mask" << ClToolState::eSTATE_PEN << QStringList{"dial:slotChangeState state_menu_hand", "drawingWin:slotRecvDialCmd mask"} << none << none << none << "";
        *row("highlight") << "" << "bottom highlight" << ClToolState::eSTATE_PEN << QStringList{"dial:slotChangeState state_menu_hand", "drawingWin:slotRecvDialCmd highlight"} << none << none << none << "";
        *row("highlight again") << "dial marker; bottom highlight" << "bottom highlight" << ClToolState::eSTATE_PEN << QStringList{"dial:changePenMarker marker"} << QStringList{"drawingWin:slotRecvDialCmd highlight"} << none << none << "";
        *row("scroll") << "" << "bottom scroll" << ClToolState::eSTATE_PEN << QStringList{"dial:slotChangeState state_menu_hand"} << QStringList{"drawingWin:slotRecvDialCmd scroll"} << none << none << "";
        *row("favorite") << "" << "contents favorite" << ClToolState::eSTATE_PEN << QStringList{"side:slotFavoriteChange"} << none << none << none << "";
        *row("other contents word") << "" << "contents delete" << ClToolState::eSTATE_PEN << none << QStringList{"side:slotFavoriteChange"} << none << none << "";
        *row("exit question") << "" << "exit" << ClToolState::eSTATE_PEN << QStringList{"exit:title " + QCoreApplication::applicationName(), "exit:text Exit this application?", "exit:buttons Cancel,OK", "exit:default OK"} << none << none << none << "";
    }
    // clang-format on
    void routing()
    {
        QFETCH(QString, setup);
        QFETCH(QString, action);
        QFETCH(ClToolState::eState, state);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, place);
        makeHub();
        m_hub->show();
        for (const QString& s : setup.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            step(s);
        m_log.clear();
        step(action);
        QCOMPARE(m_hub->hubState(), state);
        for (const QString& call : calls)
            QVERIFY2(m_log.has(call), qPrintable(call + " not in:\n" + m_log.lines.join('\n')));
        for (const QString& call : absent)
            QVERIFY2(!m_log.has(call), qPrintable(call));
        // Windows above the board show once it is on the screen, when it is shown too.
        for (const QString& name : shown)
            QTRY_VERIFY2(winNamed(name)->isVisible(), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(!winNamed(name)->isVisible(), qPrintable(name));
        if (!place.isEmpty()) {
            const QStringList p = place.split(' ');
            QCOMPARE(winNamed(p[0])->position(), QPoint(p[1].toInt(), p[2].toInt()));
        }
        // The focus-in chain makes the dial's mask the small one.
        if (calls.contains(QStringLiteral("dial:slotFocusInDraw"))) {
            const QRegion small = m_hub->mask();
            m_hub->applyMask(TvDialView::maskPicture(QString(), true));
            QCOMPARE(small, m_hub->mask());
            m_hub->slotChangeNomalMask();
            QVERIFY(m_hub->mask() != small);
        }
    }

    void informationBoxIsOneBox()
    {
        makeHub();
        dial("mode", "pc");
        QObject* pcRoot = win(AbsDialParts::eWIN_PC_MENU)->rootObject();
        QMetaObject::invokeMethod(pcRoot, "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("information")));
        ClSpread* first = m_hub->informationBox();
        QVERIFY(first && first->isVisible());
        QVERIFY(first->closeButton()->isVisible());
        first->closeButton()->click();
        QVERIFY(!first->isVisible());
        QMetaObject::invokeMethod(pcRoot, "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("information")));
        QCOMPARE(m_hub->informationBox(), first);
        QVERIFY(first->isVisible());
    }

    void cameraArrival_data()
    {
        QTest::addColumn<int>("rc");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("setButton");
        QTest::addColumn<bool>("selectorToggled");
        QTest::newRow("-2 UVC open failed") << -2 << false << QString() << true;
        QTest::newRow("-1 not connected") << -1 << false << QString() << false;
        QTest::newRow("0 UVC") << 0 << true << "true" << false;
        QTest::newRow("1 network") << 1 << true << "true" << false;
        QTest::newRow("2 vendor USB") << 2 << true << "false" << false;
    }
    void cameraArrival()
    {
        QFETCH(int, rc);
        QFETCH(bool, up);
        QFETCH(QString, setButton);
        QFETCH(bool, selectorToggled);
        makeHub();
        m_parts->setupResult = rc;
        QSignalSpy selector(m_hub->selector(), &ClSelector::sigSelector);
        QSignalSpy live(m_hub->selector(), &ClSelector::sigStartLive);
        emit ClVisualPresenter::getInstance()->devChanged();
        QVERIFY(m_log.has("parts:setup"));
        QCOMPARE(m_hub->isCameraUp(), up);
        QCOMPARE(win(AbsDialParts::eWIN_CAM_CONTROL)->isVisible(), up);
        QCOMPARE(live.count(), up ? 1 : 0);
        QCOMPARE(selector.count() > 0, selectorToggled);
        if (up) {
            QVERIFY(m_log.has("side:slotSetVisibleCameraSet " + setButton));
            QVERIFY(m_log.has("side:slotSetVisibleCameraSelect true"));
            // Camera mode later shows the panels again with the same button flag.
            m_log.clear();
            dial("mode", "camera");
            QVERIFY(m_log.has("side:slotSetVisibleCameraSet " + setButton));
            QVERIFY(win(AbsDialParts::eWIN_CAM_CONTROL)->isVisible());
            // Loss: teardown, live stopped, panels hidden.
            QSignalSpy stop(m_hub->selector(), &ClSelector::sigStopLive);
            emit ClVisualPresenter::getInstance()->disconnected();
            QVERIFY(m_log.has("parts:teardown"));
            QCOMPARE(stop.count(), 1);
            QVERIFY(!m_hub->isCameraUp());
            QVERIFY(!win(AbsDialParts::eWIN_CAM_CONTROL)->isVisible());
            QVERIFY(m_log.has("side:slotSetVisibleCameraSelect false"));
        }
    }

    void cameraBeforeDelayedSetupIsIgnored()
    {
        makeHub(false);
        emit ClVisualPresenter::getInstance()->devChanged();
        emit ClVisualPresenter::getInstance()->disconnected();
        QVERIFY(!m_log.has("parts:setup"));
        QVERIFY(!m_log.has("parts:teardown"));
    }

    // The drawing window's focus events at start: the first one (the window manager's activation) coming after
    // the menus are up is not heard, so the menus stay; every later one runs the whole focus-in chain. A first
    // one before the delayed set-up runs the chain as any other.
    void startFocus_data()
    {
        QTest::addColumn<bool>("firstBeforeSetup");
        QTest::addColumn<bool>("firstHeard");
        QTest::newRow("first focus after the menus") << false << false;
        QTest::newRow("first focus before the menus") << true << true;
    }
    void startFocus()
    {
        QFETCH(bool, firstBeforeSetup);
        QFETCH(bool, firstHeard);
        const QStringList chain{"dial:slotFocusInDraw", "sideWin:slotMenuHide", "bottomWin:slotMenuHide",
                                "wb:slotMultiStored"};
        makeHub(false);
        auto* drawing = static_cast<FakeView*>(win(AbsDialParts::eWIN_DRAWING));
        drawing->reportsFocusIn = true;
        auto focusIn = [drawing] {
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(drawing, &in);
        };
        auto delayedSetup = [this] {
            m_hub->initSideView();
            m_hub->ShowMenu();
            m_hub->initBtmView();
            m_hub->ShowBottm();
            m_hub->initCameraSet();
            m_hub->initCameraCtrl();
            m_hub->setDefaultMode();
        };
        if (firstBeforeSetup) {
            focusIn();
            delayedSetup();
        } else {
            delayedSetup();
            m_log.clear();
            focusIn();
        }
        QCOMPARE(m_log.has("dial:slotFocusInDraw"), firstHeard);
        QCOMPARE(m_log.has("wb:slotMultiStored"), firstHeard);
        QVERIFY2(!m_log.has("sideWin:slotMenuHide"), qPrintable(m_log.lines.join('\n')));
        QVERIFY(!m_log.has("bottomWin:slotMenuHide"));
        QVERIFY(win(AbsDialParts::eWIN_SIDE_MENU)->isVisible());
        QVERIFY(win(AbsDialParts::eWIN_BOTTOM_MENU)->isVisible());

        m_log.clear();
        focusIn();
        for (const QString& call : chain)
            QVERIFY2(m_log.has(call), qPrintable(call + " not in:\n" + m_log.lines.join('\n')));
    }

    void defaultModeFollowsTheFirstSearch_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<ClToolState::eState>("state");
        QTest::newRow("maker's camera") << int(0x09A10020) << ClToolState::eSTATE_CAMERA;
        QTest::newRow("none") << 0 << ClToolState::eSTATE_PEN;
        QTest::newRow("other vendor") << int(0x046D0825) << ClToolState::eSTATE_PEN;
    }
    void defaultModeFollowsTheFirstSearch()
    {
        QFETCH(int, key);
        QFETCH(ClToolState::eState, state);
        makeHub();
        m_parts->searchKey = key;
        m_hub->setDefaultMode();
        QCOMPARE(m_hub->hubState(), state);
        QCOMPARE(m_log.has("dial:slotChangeState state_menu_camera"), state == ClToolState::eSTATE_CAMERA);
        QCOMPARE(m_log.has("draw:slotReqSendCmd mode camera"), state == ClToolState::eSTATE_CAMERA);
    }

    void exitQuestion()
    {
        makeHub();
        QSignalSpy quit(m_hub.get(), &TvDialView::sigStopLive);
        // Cancel keeps the viewer running.
        QTimer::singleShot(50, this, [this] { m_hub->exitQuestion()->button(QMessageBox::Cancel)->click(); });
        m_hub->slotClose();
        QVERIFY(!m_hub->exitQuestion());
        QCOMPARE(quit.count(), 0);
        // A second request while the question is open withdraws it.
        QTimer::singleShot(50, this, [this] {
            QVERIFY(m_hub->exitQuestion());
            m_hub->slotClose();
        });
        m_hub->slotClose();
        QVERIFY(!m_hub->exitQuestion());
        QCOMPARE(quit.count(), 0);
    }

    // The exit question in each language: Cancel as the settings tool shows it, and a box wide enough that a title
    // bar holds the application name whole beside its window icon and three buttons.
    void exitQuestionInEachLanguage()
    {
        const QString program = QCoreApplication::applicationName();
        const auto restore = qScopeGuard([&] { QCoreApplication::setApplicationName(program); });
        QCoreApplication::setApplicationName(QStringLiteral("TAVO Orvane Suite"));
        makeHub();
        const struct
        {
            const char* code;
            const char* cancel;
        } rows[] = {{"en", "Cancel"}, {"jp", "キャンセル"}, {"zh", "取消"}, {"fr", "Annuler"}, {"de", "Abbrechen"}};
        for (const auto& row : rows) {
            QTranslator translator;
            QVERIFY(translator.load(QStringLiteral(":/lang/PixmoorGlint_") + row.code));
            QCoreApplication::installTranslator(&translator);
            QString title, shown;
            int width = 0;
            QTimer::singleShot(50, this, [&] {
                QMessageBox* box = m_hub->exitQuestion();
                QVERIFY(box && box->isVisible());
                title = box->windowTitle();
                shown = box->button(QMessageBox::Cancel)->text();
                width = box->width();
                box->button(QMessageBox::Cancel)->click();
            });
            m_hub->slotClose();
            QCoreApplication::removeTranslator(&translator);
            QCOMPARE(title, QString("TAVO Orvane Suite"));
            QCOMPARE(shown, QString::fromUtf8(row.cancel));
            QFont font = QApplication::font("QMdiSubWindowTitleBar");
            font.setBold(true);
            const QFontMetrics metrics(font);
            const int needed = metrics.horizontalAdvance(title) + 4 * (metrics.height() + 4);
            QVERIFY2(width >= needed,
                     qPrintable(QStringLiteral("%1: %2 wide, %3 needed").arg(row.code).arg(width).arg(needed)));
        }
    }

    void exitWithAndWithoutRecording_data()
    {
        QTest::addColumn<bool>("recording");
        QTest::addColumn<int>("stopDelay");
        QTest::newRow("idle") << false << 0;
        QTest::newRow("recording") << true << 300;
    }
    void exitWithAndWithoutRecording()
    {
        QFETCH(bool, recording);
        QFETCH(int, stopDelay);
        makeHub();
        m_parts->setupResult = 1;
        emit ClVisualPresenter::getInstance()->devChanged();
        m_parts->recorder->stopDelayMs = stopDelay;
        if (recording)
            dial("rec", "start");
        QTimer::singleShot(50, this, [this] { m_hub->exitQuestion()->button(QMessageBox::Ok)->click(); });
        QTimer::singleShot(0, this, [this] { m_hub->slotClose(); });
        const int code = execBounded();
        QCOMPARE(code, 0);
        QVERIFY(m_log.has("parts:teardown"));
        QVERIFY(!m_hub->isRecording());
        int stops = 0;
        for (const TV_CMD& cmd : recorderGot())
            stops += TvCmd::is(cmd, TvCmdId::REC_STOP) ? 1 : 0;
        QCOMPARE(stops, recording ? 1 : 0);
        // The stopped message came before the camera was torn down.
        if (recording)
            QVERIFY(m_log.indexOf("side:slotStateCmd rec stop") < m_log.indexOf("parts:teardown"));
    }

    void exitWaitsOnlyBoundedForASilentRecorder()
    {
        makeHub();
        dial("rec", "start");
        m_parts->recorder->answerStop = false;
        QElapsedTimer t;
        t.start();
        int told = 0;
        bool closed = true;
        m_hub->recording()->stopThen(300, [&](bool b) {
            ++told;
            closed = b;
        });
        QTRY_COMPARE(told, 1);
        QVERIFY(!closed);
        QVERIFY(t.elapsed() < 3000);
        WarningWatch::take();
    }

    // The wait for the end of a recording ends as soon as the recorder says the file is closed, far inside its
    // bound; the exit button and the quit signals (which call quitNow) end the program at that moment.
    void exitEndsWhenTheFileIsClosed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("wait alone") << "wait";
        QTest::newRow("exit button") << "button";
        QTest::newRow("quit signal") << "signal";
    }
    void exitEndsWhenTheFileIsClosed()
    {
        QFETCH(QString, how);
        makeHub();
        m_parts->setupResult = 1;
        emit ClVisualPresenter::getInstance()->devChanged();
        m_parts->recorder->stopDelayMs = 100;
        dial("rec", "start");
        QVERIFY(m_hub->isRecording());
        QElapsedTimer t;
        t.start();
        if (how == "wait") {
            // A bound far longer than the test may take: only the stop message can end the wait in time.
            int told = 0;
            bool closed = false;
            m_hub->recording()->stopThen(60000, [&](bool b) {
                ++told;
                closed = b;
            });
            QTRY_VERIFY_WITH_TIMEOUT(told == 1, 30000);
            QVERIFY(closed);
            QVERIFY2(t.elapsed() < 30000, qPrintable(QString::number(t.elapsed())));
            return;
        }
        if (how == "button") {
            QTimer::singleShot(50, this, [this] { m_hub->exitQuestion()->button(QMessageBox::Ok)->click(); });
            QTimer::singleShot(0, this, [this] { m_hub->slotClose(); });
        } else {
            QTimer::singleShot(0, m_hub.get(), &TvDialView::quitNow);
        }
        QCOMPARE(execBounded(), 0);
        // The program ended after the file was closed, and before the five-second bound could run out: a 5 s
        // timer fires no earlier than 4750 ms (coarse timers may fire 5 % early), and when it runs out it warns.
        QVERIFY(!m_hub->isRecording());
        QVERIFY2(t.elapsed() < 4750, qPrintable(QString::number(t.elapsed())));
        const QStringList warnings = WarningWatch::take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // A screen refused for good ends the program's own recording: at the start without a file, later with a
    // whole one; either way the dial's button is put back.
    void refusedScreenEndsTheRecording_data()
    {
        QTest::addColumn<bool>("picturesFirst");
        QTest::newRow("refused at the start") << false;
        QTest::newRow("refused while recording") << true;
    }
    void refusedScreenEndsTheRecording()
    {
        QFETCH(bool, picturesFirst);
        QTemporaryDir recDir;
        ClSetting().setValue(QStringLiteral("env/RecPath"), recDir.path());
        makeHubWithRealRecorder();
        QSignalSpy side(m_hub.get(), &TvDialView::sigSendSideMenu);
        if (picturesFirst) {
            QPixmap grab(640, 360);
            grab.fill(Qt::red);
            m_parts->grab = grab;
            dial("rec", "start");
            QTRY_VERIFY(m_hub->isRecording());
            QTest::qWait(300);
        }
        m_parts->grab = QPixmap();
        m_parts->screenRefused = true;
        if (!picturesFirst)
            dial("rec", "start");
        QTRY_VERIFY_WITH_TIMEOUT(!m_hub->isRecording(), 10000);
        QTRY_COMPARE(m_log.lines.count("dial:slotRecStateChange"), 1);
        QVERIFY(!side.isEmpty());
        QCOMPARE(side.last(), (QList<QVariant>{QStringLiteral("rec"), QStringLiteral("stop")}));
        // One line says why.
        const QStringList warnings = WarningWatch::take();
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(QRegularExpression("^Recording: the screen can(not| no longer) be grabbed")
                     .match(warnings.first())
                     .hasMatch(),
                 qPrintable(warnings.first()));
        QFileInfoList files;
        QDirIterator it(recDir.path(), {QStringLiteral("*.avi")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            files << it.fileInfo();
        }
        if (!picturesFirst) {
            QVERIFY(files.isEmpty());
            return;
        }
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().size() > 2048);
    }

    // On a Wayland desktop the recording waits for the screen while the user is asked: it is "starting". A stop
    // ends the start (and withdraws the question), a second start is the same start, a refusal puts the buttons
    // back; an answer that comes after the start ended starts nothing.
    // clang-format off
    void recordingWaitsForTheScreen_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("starts");    // start commands the recorder got
        QTest::addColumn<bool>("recording");
        QTest::addColumn<int>("prepares");  // times the screen was readied
        QTest::addColumn<int>("ends");      // times the screen was let go
        QTest::addColumn<int>("toggles");   // the dial's button put back by the hub
        QTest::addColumn<bool>("sideStop"); // the side menu told "stop"
        QTest::newRow("answered at once") << QStringList{"start"} << 1 << true << 1 << 0 << 0 << false;
        QTest::newRow("answered later") << QStringList{"hold", "start", "yes"} << 1 << true << 1 << 0 << 0 << false;
        QTest::newRow("second start while asked")
            << QStringList{"hold", "start", "start", "device start", "yes"} << 1 << true << 1 << 0 << 0 << false;
        QTest::newRow("dial stop while asked") << QStringList{"hold", "start", "stop", "yes"} << 0 << false << 1 << 1
                                               << 0 << true;
        QTest::newRow("refused while asked") << QStringList{"hold", "start", "no"} << 0 << false << 1 << 1 << 1 << true;
        QTest::newRow("quit while asked") << QStringList{"hold", "start", "quit", "yes"} << 0 << false << 1 << 1 << 0
                                          << true;
        QTest::newRow("started again after a stop") << QStringList{"hold", "start", "stop", "start", "yes"} << 1 << true
                                                    << 2 << 1 << 0 << true;
        QTest::newRow("no settings window while asked") << QStringList{"hold", "start", "side rec"} << 0 << false << 1
                                                        << 0 << 0 << false;
    }
    // clang-format on
    void recordingWaitsForTheScreen()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, starts);
        QFETCH(bool, recording);
        QFETCH(int, prepares);
        QFETCH(int, ends);
        QFETCH(int, toggles);
        QFETCH(bool, sideStop);
        makeHub();
        for (const QString& step : steps) {
            if (step == "hold") {
                m_parts->holdScreen = true;
            } else if (step == "start") {
                dial("rec", "start");
            } else if (step == "device start") {
                m_hub->slotReqSendCmd(QStringLiteral("rec"), QStringLiteral("start"));
            } else if (step == "stop") {
                QVERIFY(m_hub->isRecordingStarting());
                dial("rec", "stop");
            } else if (step == "quit") {
                bool closed = false;
                m_hub->recording()->stopThen(100, [&](bool b) { closed = b; });
                QVERIFY(closed);
            } else if (step == "side rec") {
                QVERIFY(QMetaObject::invokeMethod(win(AbsDialParts::eWIN_SIDE_MENU)->rootObject(), "sigReqSendCmd",
                                                  Q_ARG(QVariant, QStringLiteral("rec"))));
                QVERIFY(!win(AbsDialParts::eWIN_REC_SETTING)->isVisible());
            } else {
                QVERIFY(!m_parts->askedReady.isEmpty());
                m_parts->answerScreen(step == "yes");
            }
        }
        int got = 0;
        for (const TV_CMD& cmd : recorderGot())
            got += TvCmd::is(cmd, TvCmdId::REC_START) ? 1 : 0;
        QCOMPARE(got, starts);
        QCOMPARE(m_hub->isRecording(), recording);
        QCOMPARE(m_hub->isRecordingStarting(), steps.last() == "side rec");
        QCOMPARE(m_log.lines.count("parts:prepareRecording"), prepares);
        QCOMPARE(m_log.lines.count("parts:endRecordingFrames"), ends);
        QCOMPARE(m_log.lines.count("dial:slotRecStateChange"), toggles);
        QCOMPARE(m_log.has("side:slotStateCmd rec stop"), sideStop);
        QCOMPARE(m_log.lines.count("side:slotStateCmd rec recording"), recording ? 1 : 0);
    }

    // The program's own recorder: starts pressed while the user is asked make one recording, announced once.
    void startsWhileAskedMakeOneRecording()
    {
        QTemporaryDir recDir;
        ClSetting().setValue(QStringLiteral("env/RecPath"), recDir.path());
        makeHubWithRealRecorder(true);
        QPixmap grab(640, 360);
        grab.fill(Qt::darkGreen);
        m_parts->grab = grab;
        QSignalSpy side(m_hub.get(), &TvDialView::sigSendSideMenu);
        for (int i = 0; i < 3; ++i)
            m_hub->slotReqSendCmd(QStringLiteral("rec"), QStringLiteral("start"));
        QVERIFY(!m_hub->isRecording());
        m_parts->answerScreen(true);
        QTRY_VERIFY(m_hub->isRecording());
        const QList<QVariant> started{QStringLiteral("rec"), QStringLiteral("recording")};
        QCOMPARE(side.count(), 1);
        QCOMPARE(side.first(), started);
        bool closed = false;
        m_hub->recording()->stopThen(10000, [&](bool b) { closed = b; });
        QTRY_VERIFY_WITH_TIMEOUT(closed, 10000);
        QCOMPARE(std::count(side.cbegin(), side.cend(), started), 1);
        WarningWatch::take();
    }

    // Why the screen could not be had is told in a box like the viewer's others: its title, a warning, one
    // button, modal and in front of the stay-on-top windows; shown without a wait, one box at a time.
    void screenMessageBox()
    {
        makeHub();
        QVERIFY(!m_hub->screenMessage());
        emit m_parts->capture->sigScreenMessage(QStringLiteral("first"));
        QMessageBox* box = m_hub->screenMessage();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QCoreApplication::applicationName());
        QCOMPARE(box->text(), QStringLiteral("first"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box->isModal());
        QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
        emit m_parts->capture->sigScreenMessage(QStringLiteral("second"));
        QCOMPARE(m_hub->screenMessage(), box);
        QCOMPARE(box->text(), QStringLiteral("second"));
        box->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!m_hub->screenMessage());
        emit m_parts->capture->sigScreenMessage(QStringLiteral("third"));
        QVERIFY(m_hub->screenMessage() && m_hub->screenMessage()->isVisible());
        // A message that comes right after the box was closed, before the closed box is gone, is shown.
        m_hub->screenMessage()->button(QMessageBox::Ok)->click();
        emit m_parts->capture->sigScreenMessage(QStringLiteral("fourth"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_hub->screenMessage() && m_hub->screenMessage()->isVisible());
        QCOMPARE(m_hub->screenMessage()->text(), QStringLiteral("fourth"));
    }

    // A stop from the dial while nothing records (a refused start) is no user's stop of the next recording: when
    // the recorder ends that one itself, the dial's button is put back.
    void recordButtonResetAfterARefusedStart()
    {
        makeHub();
        m_parts->recorder->refuseStart = true;
        dial("rec", "start");
        QVERIFY(!m_hub->isRecording());
        // The refusal puts the button back and says why.
        QCOMPARE(m_log.lines.count("dial:slotRecStateChange"), 1);
        QVERIFY(m_hub->saveWarning().shown(TV_MSG::eSAVE_FAULT_SPACE));
        dial("rec", "stop");
        m_parts->recorder->refuseStart = false;
        dial("rec", "start");
        QVERIFY(m_hub->isRecording());
        m_log.clear();
        emit m_parts->recorder->sigSendCmd(TvCmd::make(TvCmdId::REC_STOPPED));
        QVERIFY(!m_hub->isRecording());
        QCOMPARE(m_log.lines.count("dial:slotRecStateChange"), 1);
        // A user's stop of a running recording still leaves the button to the dial.
        dial("rec", "start");
        m_log.clear();
        dial("rec", "stop");
        QVERIFY(!m_hub->isRecording());
        QCOMPARE(m_log.lines.count("dial:slotRecStateChange"), 0);
    }

    // A recording refused or ended, or a capture not saved, for want of space or of a folder that can be written:
    // the teacher sees the "Not enough space." dialog or a box naming the folder, on top of the viewer's windows
    // and without blocking them; the same fault again shows no second box; a stop without a fault shows none.
    void saveFaultsAreShown_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("fault");
        QTest::newRow("recording refused, no space") << "recorder" << 1 << int(TV_MSG::eSAVE_FAULT_SPACE);
        QTest::newRow("recording refused, folder") << "recorder" << 1 << int(TV_MSG::eSAVE_FAULT_FOLDER);
        QTest::newRow("recording ended, disk full") << "recorder" << 6 << int(TV_MSG::eSAVE_FAULT_SPACE);
        QTest::newRow("capture, no space") << "capture" << 0 << int(TV_MSG::eSAVE_FAULT_SPACE);
        QTest::newRow("capture, folder") << "capture" << 0 << int(TV_MSG::eSAVE_FAULT_FOLDER);
        QTest::newRow("recording stopped normally") << "recorder" << 0 << int(TV_MSG::eSAVE_FAULT_NONE);
    }
    void saveFaultsAreShown()
    {
        QFETCH(QString, from);
        QFETCH(int, reason);
        QFETCH(int, fault);
        makeHub();
        const QString folder = QStringLiteral("/media/usb/TAVO Orvane Suite/rec");
        TV_CMD cmd = TvCmd::make(from == "recorder" ? TvCmdId::REC_STOPPED : TvCmdId::CAPTURE_NOT_SAVED);
        if (from == "recorder")
            cmd.insert(TvCmdKey::PARAM1, reason);
        if (fault != TV_MSG::eSAVE_FAULT_NONE)
            TvCmd::setSaveFault(cmd, TV_MSG::eSAVE_FAULT(fault), folder);
        auto send = [&] {
            if (from == "recorder")
                emit m_parts->recorder->sigSendCmd(cmd);
            else
                emit m_parts->capture->sigSendCmd(cmd);
        };
        send();
        if (from == "recorder")
            QCOMPARE(m_log.lines.count("dial:slotRecStateChange"), 1);
        const QList<ClWidgetDiskWarning*> space = shownWarnings<ClWidgetDiskWarning>();
        const QList<QMessageBox*> boxes = shownWarnings<QMessageBox>();
        if (fault == TV_MSG::eSAVE_FAULT_NONE) {
            QVERIFY(space.isEmpty() && boxes.isEmpty());
            return;
        }
        QWidget* shown = nullptr;
        if (fault == TV_MSG::eSAVE_FAULT_SPACE) {
            QCOMPARE(space.size(), 1);
            QVERIFY(boxes.isEmpty());
            shown = space.first();
            QVERIFY(shown->findChild<QLabel*>());
            QCOMPARE(shown->findChild<QLabel*>()->text(), QStringLiteral("Not enough space."));
            // A capture is lost whole: the warning says so; a recording keeps its file up to the fault.
            QStringList texts;
            for (QLabel* label : shown->findChildren<QLabel*>()) {
                if (label->isVisible())
                    texts << label->text();
            }
            QStringList want{"Not enough space."};
            if (from == "capture")
                want << "The capture was not saved.";
            QCOMPARE(texts, want);
        } else {
            QCOMPARE(boxes.size(), 1);
            QVERIFY(space.isEmpty());
            shown = boxes.first();
            QCOMPARE(boxes.first()->icon(), QMessageBox::Warning);
            QCOMPARE(boxes.first()->text(), ClSaveWarning::folderText(folder));
            QVERIFY(boxes.first()->text().contains(folder));
        }
        QCOMPARE(m_hub->saveWarning().shown(TV_MSG::eSAVE_FAULT(fault)), shown);
        QCOMPARE(shown->windowTitle(), QStringLiteral("TAVO Orvane Suite"));
        QVERIFY(shown->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!shown->isModal());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // Once more while it is open: still one.
        send();
        QCOMPARE(shownWarnings<ClWidgetDiskWarning>().size() + shownWarnings<QMessageBox>().size(), 1);
        // Closed, it is gone; the next fault shows a new one.
        QPointer<QWidget> closed = shown;
        shown->close();
        QTRY_VERIFY(!closed);
        QVERIFY(!m_hub->saveWarning().shown(TV_MSG::eSAVE_FAULT(fault)));
        send();
        QVERIFY(m_hub->saveWarning().shown(TV_MSG::eSAVE_FAULT(fault)));
    }

    // A lost capture's note stays while its warning is open, whatever fault comes next; a new warning has none.
    void captureNoteStaysWhileOpen()
    {
        makeHub();
        TV_CMD capture = TvCmd::make(TvCmdId::CAPTURE_NOT_SAVED);
        TvCmd::setSaveFault(capture, TV_MSG::eSAVE_FAULT_SPACE, QStringLiteral("/home/teacher"));
        TV_CMD recording = TvCmd::make(TvCmdId::REC_STOPPED);
        recording.insert(TvCmdKey::PARAM1, 6);
        TvCmd::setSaveFault(recording, TV_MSG::eSAVE_FAULT_SPACE, QStringLiteral("/home/teacher"));
        emit m_parts->capture->sigSendCmd(capture);
        auto* shown = qobject_cast<ClWidgetDiskWarning*>(m_hub->saveWarning().shown(TV_MSG::eSAVE_FAULT_SPACE));
        QVERIFY(shown);
        emit m_parts->recorder->sigSendCmd(recording);
        QCOMPARE(shown->note(), QStringLiteral("The capture was not saved."));
        QPointer<QWidget> closed = shown;
        shown->close();
        QTRY_VERIFY(!closed);
        emit m_parts->recorder->sigSendCmd(recording);
        shown = qobject_cast<ClWidgetDiskWarning*>(m_hub->saveWarning().shown(TV_MSG::eSAVE_FAULT_SPACE));
        QVERIFY(shown);
        QCOMPARE(shown->note(), QString());
    }

    // The program's own recording component with its content root on a small real file system: a volume short of
    // space, or one that cannot be written. The start is refused, the dial's button goes back, the teacher is told
    // and nothing is written.
    void realRecorderTellsTheTeacher_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("too little space") << false;
        QTest::newRow("read-only volume") << true;
    }
    void realRecorderTellsTheTeacher()
    {
        QFETCH(bool, readOnly);
        QString why;
        if (!SmallVolume::available(&why))
            QSKIP(qPrintable(why));
        SmallVolume volume;
        // A read-only volume large enough to pass the space check; else one far too small.
        QVERIFY(volume.mountTmpfs(readOnly ? qint64(1) << 30 : 16 << 20));
        if (readOnly)
            QVERIFY(volume.makeReadOnly());
        ClSetting().setValue(QStringLiteral("env/RecPath"), volume.path());
        const QStringList rootFilesBefore = QDir("/").entryList(QDir::Files);
        auto restore = qScopeGuard([&] {
            ClSetting().remove(QStringLiteral("env/RecPath"));
            // Tidies up after a recording into the file-system root.
            m_hub.reset();
            for (const QString& f : QDir("/").entryList({"*.avi"}, QDir::Files))
                if (!rootFilesBefore.contains(f))
                    QFile::remove("/" + f);
        });
        makeHubWithRealRecorder();
        QPixmap grab(640, 360);
        grab.fill(Qt::red);
        m_parts->grab = grab;
        dial("rec", "start");
        QVERIFY(!m_hub->isRecording());
        QCOMPARE(m_log.lines.count("dial:slotRecStateChange"), 1);
        QVERIFY(!m_log.has("status:slotViewIcon status_recording"));
        if (readOnly) {
            QWidget* box = m_hub->saveWarning().shown(TV_MSG::eSAVE_FAULT_FOLDER);
            QVERIFY(box);
            QCOMPARE(static_cast<QMessageBox*>(box)->text(),
                     ClSaveWarning::folderText(volume.path() + "/TAVO Orvane Suite/rec"));
            const QStringList warnings = WarningWatch::take();
            QCOMPARE(warnings.size(), 1);
            QVERIFY2(warnings.first().startsWith("Recording: the save folder"), qPrintable(warnings.first()));
        } else {
            QVERIFY(m_hub->saveWarning().shown(TV_MSG::eSAVE_FAULT_SPACE));
        }
        QDirIterator it(volume.path(), QDir::Files, QDirIterator::Subdirectories);
        QVERIFY2(!it.hasNext(), qPrintable(it.next()));
        QCOMPARE(QDir("/").entryList(QDir::Files), rootFilesBefore);
    }

    // The press on the board and the focus-in it brings each fold the dial, one right after the other. The dial
    // is hidden and shown again once: hidden again before the window system has shown it, it would be withdrawn
    // by a window manager for good. Once shown, the next fold hides and shows it again.
    void foldTwiceInARowHidesOnce()
    {
        makeHub();
        struct Watch : QObject
        {
            int hides = 0;
            bool unexposed = false;
            bool shownAgain = false;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                const bool exposed = static_cast<QWindow*>(watched)->isExposed();
                if (event->type() == QEvent::Hide)
                    ++hides;
                else if (event->type() == QEvent::Expose && !exposed)
                    unexposed = true;
                else if (event->type() == QEvent::Expose && unexposed)
                    shownAgain = true;
                return false;
            }
        } watch;
        m_hub->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_hub.get()));
        m_hub->installEventFilter(&watch);
        auto* drawing = static_cast<FakeView*>(win(AbsDialParts::eWIN_DRAWING));
        emit drawing->sigDrawingFocusIn();
        emit drawing->sigDrawingFocusIn();
        QCOMPARE(watch.hides, 1);
        QVERIFY(m_hub->isVisible());
        const QRegion small = m_hub->mask();
        m_hub->applyMask(TvDialView::maskPicture(QString(), true));
        QCOMPARE(m_hub->mask(), small);

        QTRY_VERIFY(watch.shownAgain);
        emit drawing->sigDrawingFocusIn();
        QCOMPARE(watch.hides, 2);
        QVERIFY(m_hub->isVisible());
    }

    void firstMaskIsScaledLikeLaterOnes()
    {
        makeHub(false, QRect(0, 0, 960, 540));
        m_hub->applyMask(TvDialView::maskPicture(QString(), false));
        const QRect first = m_hub->mask().boundingRect();
        m_hub->slotChangeNomalMask();
        QCOMPARE(m_hub->mask().boundingRect(), first);
        QVERIFY(first.width() <= 150);
    }

    void qmlSourcesAreAbsolute()
    {
        QCOMPARE(TvDialView::qmlUrl("qrc:qml/main.qml"), QUrl("qrc:/qml/main.qml"));
        QCOMPARE(TvDialView::qmlUrl("qrc:/qml/main.qml"), QUrl("qrc:/qml/main.qml"));
        makeHub();
        QCOMPARE(win(AbsDialParts::eWIN_DRAWING)->source(), QUrl("qrc:/qml/main.qml"));
    }

    void skinSelectsPictures_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("pcSource");
        QTest::newRow("skin") << "skin"
                              << ":/Dial_skin/instruction"
                              << "PcMenuSkin";
        QTest::newRow("def") << "def"
                             << ":/Dial_def/instruction"
                             << "PcMenu.qml";
        QTest::newRow("empty") << ""
                               << ":/Dial_def/instruction"
                               << "PcMenu.qml";
        QTest::newRow("Skin") << "Skin"
                              << ":/Dial_def/instruction"
                              << "PcMenu.qml";
    }
    void skinSelectsPictures()
    {
        QFETCH(QString, skin);
        QFETCH(QString, whole);
        QFETCH(QString, pcSource);
        QCOMPARE(TvDialView::maskPicture(skin, false), whole);
        ClSetting().setValue("env/dial_skin", skin);
        makeHub();
        dial("mode", "pc");
        QVERIFY(win(AbsDialParts::eWIN_PC_MENU)->source().toString().contains(pcSource));
        ClSetting().remove("env/dial_skin");
    }

    void pictureInsertion()
    {
        makeHub();
        QTemporaryDir dir;
        m_parts->pictureFile = dir.path() + "/a.png";
        QMetaObject::invokeMethod(win(AbsDialParts::eWIN_SIDE_MENU)->rootObject(), "sigReqSendCmd",
                                  Q_ARG(QVariant, QStringLiteral("picture")));
        QCOMPARE(m_hub->hubState(), ClToolState::eSTATE_HAND);
        QVERIFY(m_log.has("draw:slotInsertImage " + m_parts->pictureFile));
        QCOMPARE(ClSetting().getValue("Component/Setting/Menu/Picture").toString(), dir.path());
        m_parts->pictureFile.clear();
        m_log.clear();
        QMetaObject::invokeMethod(win(AbsDialParts::eWIN_SIDE_MENU)->rootObject(), "sigReqSendCmd",
                                  Q_ARG(QVariant, QStringLiteral("picture")));
        QCOMPARE(m_parts->askedFolder, dir.path());
        QVERIFY(!m_log.lines.filter("slotInsertImage").size());
    }

    void whiteboardPages()
    {
        makeHub();
        // The screen as a grab sees it is not the page: the current page's tile gets the board's own picture.
        QPixmap grab(10, 10);
        grab.fill(Qt::black);
        m_parts->grab = grab;
        m_parts->board = QImage(10, 10, QImage::Format_RGB32);
        m_parts->board.fill(Qt::blue);
        QSignalSpy tiles(m_hub.get(), &TvDialView::sigSendWbCmd);
        QObject* wbRoot = win(AbsDialParts::eWIN_WB_BAR)->rootObject();
        QQuickView* wb = win(AbsDialParts::eWIN_WB_BAR);
        QMetaObject::invokeMethod(wbRoot, "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("wbMenu")));
        QCOMPARE(wb->y(), 1080 - wb->height());
        QVERIFY(m_log.lines.filter("wb:slotRecvWBImg").size() == 1);
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles[0][0].value<QImage>(), m_parts->board);
        QCOMPARE(tiles[0][1].toInt(), 1);
        QMetaObject::invokeMethod(wbRoot, "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("wb3")));
        QCOMPARE(m_hub->multiboardNumber(), 3);
        QVERIFY(m_log.has("draw:slotChangeMultiboard 3"));
        QVERIFY(m_log.indexOf("wb:slotMultiStored") < m_log.indexOf("draw:slotChangeMultiboard 3"));
        QCOMPARE(wb->y(), 1080 - 60);
    }

    void dialDragAndEscape()
    {
        makeHub(false);
        m_hub->setPosition(500, 500);
        m_hub->resize(300, 300);
        auto mouse = [this](QEvent::Type type, QPoint pos) {
            QMouseEvent event(type, pos, m_hub->mapToGlobal(pos), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_hub.get(), &event);
        };
        // A press at exactly (0, 0) starts no drag.
        mouse(QEvent::MouseButtonPress, QPoint(0, 0));
        mouse(QEvent::MouseMove, QPoint(30, 30));
        QCOMPARE(m_hub->position(), QPoint(500, 500));
        mouse(QEvent::MouseButtonRelease, QPoint(30, 30));
        mouse(QEvent::MouseButtonPress, QPoint(10, 10));
        mouse(QEvent::MouseMove, QPoint(40, 25));
        QCOMPARE(m_hub->position(), QPoint(530, 515));
        mouse(QEvent::MouseButtonRelease, QPoint(40, 25));
        mouse(QEvent::MouseMove, QPoint(80, 80));
        QCOMPARE(m_hub->position(), QPoint(530, 515));
        // Esc asks the question.
        QTimer::singleShot(50, this, [this] { m_hub->exitQuestion()->button(QMessageBox::Cancel)->click(); });
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        bool asked = false;
        QTimer::singleShot(20, this, [this, &asked] { asked = m_hub->exitQuestion() != nullptr; });
        QCoreApplication::sendEvent(m_hub.get(), &esc);
        QVERIFY(asked);
    }
};

QTEST_MAIN(TstDialView)
#include "tst_dialview.moc"
