// The camera panels as the teacher uses them, with their real controllers, against the simulated network camera
// in the namespace harness: the camera-control bar and the camera-setting panel made before any camera (as the
// viewer makes them), the camera found by discovery and taken with a press on its row in the camera list, its
// picture from the RTSP server where GStreamer's server is at hand. The camera's link then goes quiet: the picture,
// the bar, the panel and the list show it lost within 10 s, and one press on its row takes it again. So does a
// camera that hangs while its ports still take connections.
#include "ClCamListWidget.h"
#include "ClCamScanner.h"
#include "ClCamSetting.h"
#include "ClCameraControl.h"
#include "ClDocCgiSetting.h"
#include "ClStreamView.h"
#include "ClVisualPresenter.h"
#include "QmlTestSetup.h"
#include "ShownTip.h"
#include "SimNetCamProcess.h"
#include "SimRtspProcess.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

void initViewerQmlUnits();

namespace {

// Bounds a loaded two-core machine needs.
constexpr int kConnectMs = 20000;
constexpr int kAnswerMs = 15000;
// The quiet link shown lost everywhere within this time.
constexpr int kLostMs = 10000;

// The first item under root, in the visual tree, that matches.
QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& match)
{
    for (QQuickItem* item : root->childItems()) {
        if (match(item))
            return item;
        if (QQuickItem* found = findItem(item, match))
            return found;
    }
    return nullptr;
}

} // namespace

class TstCamPanelsNetns : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    SimNetCamProcess m_cam;
    std::unique_ptr<SimRtspProcess> m_rtsp;
    QQuickView m_barView;
    QQuickView m_setView;
    QQuickItem* m_bar = nullptr;
    QQuickItem* m_set = nullptr;
    std::unique_ptr<ClStreamView> m_picture;
    std::unique_ptr<ClCamListWidget> m_list;
    ClCamDevice* m_camera = nullptr;

    int requests() { return m_cam.command("rpc count").section(' ', 2, 2).section('=', 1).toInt(); }
    QString camValue(const QString& key) { return m_cam.command("rpc get " + key).section(' ', 3); }
    static ClDocCgiSetting* cgi() { return ClDocCgiSetting::getInstance(); }

    // A view of a QML unit of the viewer, made the way the hub makes it.
    static QQuickItem* load(QQuickView& view, const char* url)
    {
        view.setResizeMode(QQuickView::SizeViewToRootObject);
        view.setSource(QUrl(QLatin1String(url)));
        QQuickItem* root = view.rootObject();
        if (root)
            QMetaObject::invokeMethod(root, "slotScreenInfo", Q_ARG(QVariant, QRect(0, 0, 1920, 1080)));
        view.show();
        return root;
    }

    // The hub's wiring of the camera objects, the bar and the panel.
    void wireAsTheHub()
    {
        ClVisualPresenter* presenter = ClVisualPresenter::getInstance();
        ClCameraControl* control = ClCameraControl::getInstance();
        connect(presenter, &ClVisualPresenter::devChanged, ClCamSetting::getInstance(),
                &ClCamSetting::visualPresenterChanged);
        connect(presenter, &ClVisualPresenter::devChanged, control, [control] { control->setup(); });
        connect(presenter, &ClVisualPresenter::disconnected, control, &ClCameraControl::teardown);
        connect(control, SIGNAL(sigQmlInit()), m_bar, SLOT(slotInitialize()));
        connect(m_bar, SIGNAL(sigRecvZoomChange(QVariant)), control, SLOT(slotRecvZoomChange(QVariant)));
        connect(m_bar, SIGNAL(sigRecvIrisChange(QVariant)), control, SLOT(slotRecvIrisChange(QVariant)));
        connect(m_bar, SIGNAL(sigRecvAfChange(QVariant)), control, SLOT(slotRecvAfChange(QVariant)));
        connect(control, &ClCameraControl::sigStreamStart, m_picture.get(), [this](const QVariant& address) {
            if (address.toString().isEmpty())
                m_picture->slotStreamEnd();
            else if (m_rtsp)
                m_picture->slotStreamStart(address.toString());
        });
    }

    static void click(QQuickView& view, QQuickItem* item, QPointF at)
    {
        QVERIFY(item);
        QTest::mouseClick(&view, Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }
    static void clickCentre(QQuickView& view, QQuickItem* item)
    {
        QVERIFY(item);
        click(view, item, QPointF(item->width() / 2, item->height() / 2));
    }
    // The bar's items left to right, as its QML lays them out: 2 zoom out, 5 zoom in, 7 darker, 10 brighter.
    QQuickItem* barItem(int i) const { return m_bar->childItems().value(i); }

    bool lostEverywhere()
    {
        return barLost() && panelLost() && lostCover()->isVisible() && rowState() == "Not connected"
            && (!m_rtsp || m_picture->cameraLost());
    }

    bool barLost() const { return m_bar->property("cameraLost").toBool(); }
    bool panelLost() const { return m_set->property("cameraLost").toBool(); }
    QQuickItem* lostCover() const { return m_set->findChild<QQuickItem*>("lostCover"); }

    // The camera's row as the list draws it now.
    QTreeWidgetItem* cameraRow()
    {
        m_list->setHasNewData(true);
        m_list->displayCamList();
        QTreeWidget* tree = m_list->tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (ClCamListWidget::cameraOf(tree->topLevelItem(i)) == m_camera)
                return tree->topLevelItem(i);
        }
        return nullptr;
    }
    QString rowState()
    {
        QTreeWidgetItem* row = cameraRow();
        return row ? row->toolTip(ClCamListWidget::eCOL_STATE) : QStringLiteral("no row");
    }
    void pressRow()
    {
        QTreeWidgetItem* row = cameraRow();
        QVERIFY(row);
        QTreeWidget* tree = m_list->tree();
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    }

    bool connected() const { return m_camera->info.nConnState == ClCamDevice::eSTATE_CONNECTED; }
    // The bar's controller, the singleton of its engine.
    ClCameraControl* barControl() const
    {
        const int type = qmlTypeId("tavo.CamCtlCtrl", 1, 0, "CamCtlCtrl");
        return m_barView.engine()->singletonInstance<ClCameraControl*>(type);
    }

    // Connected through a press on its row, a new picture shown, and the bar brought up from the camera's values.
    void takeTheCamera()
    {
        QSignalSpy barBroughtUp(ClCameraControl::getInstance(), &ClCameraControl::sigQmlInit);
        const qint64 before = m_picture->picture().cacheKey();
        pressRow();
        QTRY_VERIFY_WITH_TIMEOUT(connected(), kConnectMs);
        QTRY_VERIFY_WITH_TIMEOUT(barBroughtUp.count() > 0 && m_bar->isVisible(), kConnectMs);
        QVERIFY(!barLost());
        QTRY_VERIFY_WITH_TIMEOUT(barControl()->zoomKnown() && barControl()->irisKnown(), kAnswerMs);
        if (m_rtsp)
            QTRY_VERIFY_WITH_TIMEOUT(m_picture->decoder() && m_picture->picture().cacheKey() != before, kConnectMs);
        QVERIFY(!m_picture->cameraLost());
    }

private slots:
    void initTestCase()
    {
        if (!SimNetCamProcess::inHarness())
            QSKIP("needs the network namespace harness");
        QVERIFY(m_dir.isValid());
        qmlwarningguard::prepareViewerQml(m_dir.path());
        initViewerQmlUnits();
        // The picture comes from GStreamer's RTSP server on the camera's port 554 where it is at hand; the probe
        // then reaches that server, as it reaches a camera's.
        if (SimRtspProcess::available()) {
            m_rtsp = std::make_unique<SimRtspProcess>();
            // No sound: the test has no sound server.
            QVERIFY2(m_rtsp->start({"--audio", "off"}), "the RTSP server did not start");
            QVERIFY(m_cam.start({"--probe-port", "5554"}));
        } else {
            QVERIFY(m_cam.start());
        }
        QCOMPARE(m_cam.command("rpc set ZOOM.CURRENT 5"), QString("ok rpc set"));
        QCOMPARE(m_cam.command("rpc set BRIGHTNESS.CURRENT 6"), QString("ok rpc set"));

        // The panels are made before any camera is there, as the viewer makes them.
        m_bar = load(m_barView, "qrc:qml/CamControl.qml");
        m_set = load(m_setView, "qrc:qml/CamSetting.qml");
        QVERIFY(m_bar && m_set);
        m_picture = std::make_unique<ClStreamView>();
        wireAsTheHub();
        QVERIFY(panelLost());

        ClCamScanner* registry = ClCamScanner::getInstance();
        registry->initialize();
        registry->startScan();
        m_list = std::make_unique<ClCamListWidget>();
        m_list->show();
        QTRY_VERIFY_WITH_TIMEOUT((m_camera = ClCamListWidget::cameraOf(m_list->tree()->topLevelItem(0)),
                                  m_list->setHasNewData(true), m_list->displayCamList(), m_camera),
                                 kConnectMs);
        registry->stopScan();
        QCOMPARE(rowState(), QString("Not connected"));
    }

    void cleanupTestCase()
    {
        if (!SimNetCamProcess::inHarness())
            return;
        SimNetCamProcess::setLink(true);
        m_cam.freeze(false);
        if (m_rtsp)
            m_rtsp->freeze(false);
        if (m_camera)
            m_camera->doDisconnect();
        m_list.reset();
        m_picture.reset();
        ClVisualPresenter::getInstance()->switchDevice(nullptr);
        ClCamScanner::getInstance()->clear();
        QVERIFY(m_cam.stop());
        qmlwarningguard::failOnWarnings();
    }

    // The setting panel, opened some time after the camera was connected, takes the teacher's choices and sends
    // each to the camera: three colour modes pressed, then another resolution and Apply.
    void panelOpenedAfterConnectSendsChoices()
    {
        takeTheCamera();
        QVERIFY(!panelLost());
        QMetaObject::invokeMethod(m_set, "slotInitialize");
        QTRY_VERIFY_WITH_TIMEOUT(m_set->property("writable").toBool(), kAnswerMs);
        QVERIFY(!lostCover()->isVisible());

        QQuickItem* colour = findItem(m_set, [](QQuickItem* i) { return i->property("iname2").toString() == "Gray"; });
        QVERIFY(colour);
        // clang-format off
        const QList<QPair<QString, QString>> presses{{"enaBtn2", "Gray"}, {"enaBtn4", "Black-and-White"},
                                                      {"enaBtn1", "Normal"}};
        // clang-format on
        for (const auto& press : presses) {
            QQuickItem* choice =
                findItem(colour, [&press](QQuickItem* i) { return i->property("choice").toString() == press.first; });
            QVERIFY2(choice, qPrintable(press.first));
            // The camera takes one request at a time: each press once the one before is answered.
            QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
            click(m_setView, choice, QPointF(choice->height() / 2, choice->height() / 2));
            QTRY_COMPARE_WITH_TIMEOUT(camValue("MODESET.COLOR"), press.second, kAnswerMs);
        }

        // The list offers what the camera lists (1920x1080 and 1280x720, 1080P chosen): 720P, then Apply.
        QQuickItem* resolutions = findItem(m_set, [](QQuickItem* i) {
            return i->property("textRole").toString() == "key" && i->property("currentText").toString().contains('x');
        });
        QVERIFY(resolutions);
        QCOMPARE(resolutions->property("count").toInt(), 2);
        QVERIFY(resolutions->property("currentText").toString().startsWith("1080P"));
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
        resolutions->setProperty("currentIndex", 0);
        QVERIFY(resolutions->property("currentText").toString().startsWith("720P"));
        QQuickItem* apply = findItem(m_set, [](QQuickItem* i) { return i->property("text").toString() == "Apply"; });
        clickCentre(m_setView, apply ? apply->parentItem() : nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(camValue("RESOLUTION.CURRENT"), QString("720P"), kAnswerMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
    }

    // Choices pressed faster than the camera answers each reach it, in the order pressed: the camera takes one
    // request at a time and drops one that comes while another is out. A setting the network camera has no
    // request for (noise reduction), moved among them, holds none of them up.
    void quickChoicesEachReachTheCamera()
    {
        QVERIFY(connected());
        QTRY_VERIFY_WITH_TIMEOUT(m_set->property("writable").toBool(), kAnswerMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
        QQuickItem* colour = findItem(m_set, [](QQuickItem* i) { return i->property("iname2").toString() == "Gray"; });
        QVERIFY(colour);
        QQuickItem* noise =
            findItem(m_set, [](QQuickItem* i) { return i->property("name").toString() == "Noise Reduction"; });
        QVERIFY(noise);
        const int before = requests();
        for (const char* name : {"enaBtn2", "noise", "enaBtn4", "enaBtn1"}) {
            if (QByteArray(name) == "noise") {
                QVERIFY(QMetaObject::invokeMethod(noise, "sigValueChange", Q_ARG(QVariant, 3)));
                continue;
            }
            QQuickItem* choice =
                findItem(colour, [name](QQuickItem* i) { return i->property("choice").toString() == name; });
            QVERIFY2(choice, name);
            click(m_setView, choice, QPointF(choice->height() / 2, choice->height() / 2));
        }
        QVERIFY(cgi()->isBusy());
        // The camera was at Normal before the presses too: its colour tells the order only once all have come.
        QTRY_COMPARE_WITH_TIMEOUT(requests() - before, 3, kAnswerMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
        QCOMPARE(camValue("MODESET.COLOR"), QString("Normal"));
        // Each of the three choices went out once.
        QCOMPARE(requests() - before, 3);
    }

    // The bar's knobs start where the camera stands (zoom 5, brightness 6): the first press goes on from there.
    // A camera that cannot tell its zoom is moved one step the way asked instead.
    void firstPressMovesTheCameraTheWayAsked()
    {
        QVERIFY(connected());
        QCOMPARE(m_bar->property("zoomValue").toInt(), 5);
        QCOMPARE(m_bar->property("irisValue").toInt(), 6);
        clickCentre(m_barView, barItem(5));
        QTRY_COMPARE_WITH_TIMEOUT(camValue("ZOOM.CURRENT"), QString("6"), kAnswerMs);
        clickCentre(m_barView, barItem(10));
        QTRY_COMPARE_WITH_TIMEOUT(camValue("BRIGHTNESS.CURRENT"), QString("7"), kAnswerMs);

        // Brought up again at zoom 5, by a camera whose zoom answer lacks a value the viewer needs.
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
        QCOMPARE(m_cam.command("rpc set ZOOM.CURRENT 5"), QString("ok rpc set"));
        QCOMPARE(m_cam.command("rpc unset ZOOM.SPEED"), QString("ok rpc unset"));
        auto restore = qScopeGuard([this] { m_cam.command("rpc set ZOOM.SPEED 3"); });
        const int before = requests();
        QMetaObject::invokeMethod(m_bar, "slotInitialize");
        QTRY_VERIFY_WITH_TIMEOUT(requests() > before && !cgi()->isBusy(), kAnswerMs);
        clickCentre(m_barView, barItem(5));
        QTRY_VERIFY_WITH_TIMEOUT(camValue("ZOOM.CURRENT").toInt() > 5, kAnswerMs);
        QTRY_COMPARE_WITH_TIMEOUT(camValue("ZOOM.ACTION"), QString("STOP"), kAnswerMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
    }

    // Two choices pressed in the panel while the camera is still answering, and a press on the bar in between:
    // each reaches the camera once, in the order pressed, whoever asked while another request was out. The pointer
    // rests on the bar's button until its tooltip shows, as a teacher's may before pressing: the press still
    // reaches the button.
    void panelAndBarPressesEachReachTheCamera()
    {
        QVERIFY(connected());
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
        QMetaObject::invokeMethod(m_bar, "slotInitialize");
        QTRY_VERIFY_WITH_TIMEOUT(barControl()->zoomKnown() && !cgi()->isBusy(), kAnswerMs);
        QMetaObject::invokeMethod(m_set, "slotInitialize");
        QTRY_VERIFY_WITH_TIMEOUT(m_set->property("writable").toBool() && !cgi()->isBusy(), kAnswerMs);
        const int zoom = camValue("ZOOM.CURRENT").toInt();
        QCOMPARE(m_bar->property("zoomValue").toInt(), zoom);
        auto choice = [this](const QString& group, const char* button) {
            QQuickItem* tower = findItem(m_set, [&group](QQuickItem* i) { return i->property("iname2") == group; });
            return tower ? findItem(tower, [button](QQuickItem* i) { return i->property("choice") == button; })
                         : nullptr;
        };
        QQuickItem* gray = choice("Gray", "enaBtn2");
        QQuickItem* document = choice("Document", "enaBtn2");
        QVERIFY(gray && document);
        QQuickItem* zoomIn = barItem(5);
        QTest::mouseMove(&m_barView, zoomIn->mapToScene(QPointF(zoomIn->width() / 2, zoomIn->height() / 2)).toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(shownTip(m_barView).value_or(stTip()).text, QString("Zoom IN"), kAnswerMs);

        // Each answer comes 300 ms late: the second and third press come while the first is out.
        QCOMPARE(m_cam.command("rpc delay 300"), QString("ok rpc delay"));
        auto normal = qScopeGuard([this] { m_cam.command("rpc normal"); });
        const int before = requests();
        click(m_setView, gray, QPointF(gray->height() / 2, gray->height() / 2));
        QVERIFY(cgi()->isBusy());
        clickCentre(m_barView, zoomIn);
        click(m_setView, document, QPointF(document->height() / 2, document->height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(requests() - before, 3, kAnswerMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
        QCOMPARE(requests() - before, 3);
        QCOMPARE(m_cam.command("rpc recent 3"),
                 QString(R"(ok rpc recent MODESET {"COLOR":"Gray"} | ZOOM {"SET":%1} | MODESET {"SCENE":"Document"})")
                     .arg(zoom + 1));
        QCOMPARE(camValue("MODESET.COLOR"), QString("Gray"));
        QCOMPARE(camValue("MODESET.SCENE"), QString("Document"));
        QCOMPARE(camValue("ZOOM.CURRENT").toInt(), zoom + 1);
    }

    // The camera's link goes quiet: lost on the picture, the bar, the panel and the list within 10 s; a press
    // on the bar sends nothing; once the link is back one press on its row takes the camera again.
    void quietLinkShownLostAndTakenAgain()
    {
        QVERIFY(connected());
        QMetaObject::invokeMethod(m_set, "slotInitialize");
        QTRY_VERIFY_WITH_TIMEOUT(m_set->property("writable").toBool(), kAnswerMs);
        QCOMPARE(rowState(), QString("Connected"));

        QElapsedTimer quiet;
        quiet.start();
        QVERIFY(SimNetCamProcess::setLink(false));
        auto up = qScopeGuard([] { SimNetCamProcess::setLink(true); });
        QTRY_VERIFY_WITH_TIMEOUT(lostEverywhere(), kLostMs + 5000);
        QVERIFY2(quiet.elapsed() <= kLostMs, qPrintable(QString("lost after %1 ms").arg(quiet.elapsed())));
        QVERIFY(!m_picture->decoder());
        QVERIFY(m_bar->findChild<QQuickItem*>("lostNotice")->isVisible());

        // Nothing is sent into the dead link.
        clickCentre(m_barView, barItem(5));
        QVERIFY(cgi()->isDisconnect());
        QVERIFY(!cgi()->isBusy());

        up.dismiss();
        QVERIFY(SimNetCamProcess::setLink(true));
        QCOMPARE(rowState(), QString("Not connected"));
        takeTheCamera();
        QVERIFY(!panelLost());
        QCOMPARE(rowState(), QString("Connected"));
        const int brightness = camValue("BRIGHTNESS.CURRENT").toInt();
        clickCentre(m_barView, barItem(10));
        QTRY_COMPARE_WITH_TIMEOUT(camValue("BRIGHTNESS.CURRENT").toInt(), brightness + 1, kAnswerMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
    }

    // The camera hangs, its stream with it (both processes stopped, as a camera whose firmware freezes): the system
    // still completes a connection to its ports, but nothing answers. The stream's time-out and a look at the
    // camera that gets no answer show it lost on the picture, the bar, the panel and the list within 10 s; presses
    // on the bar and the panel reach nothing; once it runs again one press on its row brings its picture back.
    void hungCameraShownLostAndTakenAgain()
    {
        if (!m_rtsp)
            QSKIP("needs GStreamer's RTSP server: the camera's stream is the first to notice the hang");
        QVERIFY(connected());
        // An earlier case may have left another colour; the press made while lost must be a change.
        QCOMPARE(m_cam.command("rpc set MODESET.COLOR Normal"), QString("ok rpc set"));
        QMetaObject::invokeMethod(m_set, "slotInitialize");
        QTRY_VERIFY_WITH_TIMEOUT(m_set->property("writable").toBool(), kAnswerMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
        QCOMPARE(rowState(), QString("Connected"));
        const QString zoom = camValue("ZOOM.CURRENT");
        const QString colour = camValue("MODESET.COLOR");
        QCOMPARE(colour, QString("Normal"));

        QElapsedTimer hung;
        hung.start();
        auto wake = qScopeGuard([this] {
            m_rtsp->freeze(false);
            m_cam.freeze(false);
        });
        QVERIFY(m_cam.freeze(true));
        QVERIFY(m_rtsp->freeze(true));
        QTRY_VERIFY_WITH_TIMEOUT(lostEverywhere(), kLostMs + 5000);
        QVERIFY2(hung.elapsed() <= kLostMs, qPrintable(QString("lost after %1 ms").arg(hung.elapsed())));
        QVERIFY(!m_picture->decoder());
        QVERIFY(m_bar->findChild<QQuickItem*>("lostNotice")->isVisible());

        // Nothing is sent to the camera while it is lost: neither a zoom nor a colour pressed.
        clickCentre(m_barView, barItem(5));
        QQuickItem* colours = findItem(m_set, [](QQuickItem* i) { return i->property("iname2").toString() == "Gray"; });
        QVERIFY(colours);
        QQuickItem* gray =
            findItem(colours, [](QQuickItem* i) { return i->property("choice").toString() == "enaBtn2"; });
        QVERIFY(gray);
        click(m_setView, gray, QPointF(gray->height() / 2, gray->height() / 2));
        QVERIFY(cgi()->isDisconnect());
        QVERIFY(!cgi()->isBusy());
        QVERIFY(lostEverywhere());

        wake.dismiss();
        QVERIFY(m_rtsp->freeze(false));
        QVERIFY(m_cam.freeze(false));
        QCOMPARE(rowState(), QString("Not connected"));
        // One press: the camera's picture, the bar's values and the panel come back.
        takeTheCamera();
        QVERIFY(!panelLost());
        QCOMPARE(rowState(), QString("Connected"));
        // The camera answered the bring-up after anything that waited in its queue: the presses made while it
        // was lost never reached it.
        QCOMPARE(camValue("ZOOM.CURRENT"), zoom);
        QCOMPARE(camValue("MODESET.COLOR"), colour);
        const int brightness = camValue("BRIGHTNESS.CURRENT").toInt();
        clickCentre(m_barView, barItem(10));
        QTRY_COMPARE_WITH_TIMEOUT(camValue("BRIGHTNESS.CURRENT").toInt(), brightness + 1, kAnswerMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), kAnswerMs);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TstCamPanelsNetns test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_campanelsnetns.moc"
