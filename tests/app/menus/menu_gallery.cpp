// Shows every menu window and panel on a real X screen, as the hub would place them, in one language, and
// writes a screenshot of the whole screen. With --check it also verifies the windows' places against the
// placement formulas and fails on any QML or "QObject::connect" warning.
//   menu_gallery <lang: en|de|fr|jp|zh> <out.png> [--check] [--panels]
// --panels shows the camera panels and the recording settings instead of the menus, the pointer at rest on the
// camera-control panel's zoom-in; with --check its tooltip must show whole and over none of the button.
#include "ClSetting.h"
#include "MenuQmlRig.h"
#include "SettingsSandbox.h"
#include "ShownTip.h"
#include "TvBottomCenterView.h"
#include "TvBottomMenuView.h"
#include "TvBottomWBView.h"
#include "TvMenuView.h"
#include "TvPcMenuView.h"
#include "TvRecSettingView.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void setUp(QQuickView* view, const char* unit)
{
    view->setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    view->setColor(Qt::transparent);
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    // The hub loads every unit by a "qrc:qml/..." address.
    view->setSource(QUrl(QStringLiteral("qrc:qml/") + QLatin1String(unit)));
}

void call(QQuickView* view, const char* function, QVariant a = QVariant(), QVariant b = QVariant())
{
    QObject* root = view->rootObject();
    if (!a.isValid())
        QMetaObject::invokeMethod(root, function);
    else if (!b.isValid())
        QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, a));
    else
        QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, a), Q_ARG(QVariant, b));
}

// Gives the stand-in camera controllers of this engine the values of a typical document camera.
void fillControllers(QQmlEngine* engine)
{
    QQmlComponent c(engine);
    c.setData(
        "import QtQml 2.2\nimport tavo.CamSetCtrl 1.0\nimport tavo.CamCtlCtrl 1.0\nQtObject {\n"
        " Component.onCompleted: {\n"
        "  CamSetCtrl.bitResolution = 0x47; CamSetCtrl.selResIndex = 2;\n"
        "  CamSetCtrl.bitFrameRate = 3; CamSetCtrl.selFraIndex = 1;\n"
        "  CamSetCtrl.maxIris = 10; CamSetCtrl.initIris = 5; CamSetCtrl.maxCont = 10; CamSetCtrl.initCont = 3;\n"
        "  CamSetCtrl.maxTint = 10; CamSetCtrl.initTint = 5; CamSetCtrl.maxVivid = 10; CamSetCtrl.initVivid = 6;\n"
        "  CamSetCtrl.maxClari = 10; CamSetCtrl.initClari = 2; CamSetCtrl.maxGamma = 10; CamSetCtrl.initGamma = 4;\n"
        "  CamSetCtrl.minWhite = 2800; CamSetCtrl.maxWhite = 6500; CamSetCtrl.initWhite = 4600; CamSetCtrl.autoWhite = "
        "1;\n"
        "  CamSetCtrl.maxFocus = 100; CamSetCtrl.initFocus = 40; CamSetCtrl.maxExposure = 10; CamSetCtrl.initExposure "
        "= 5;\n"
        "  CamSetCtrl.maxNoise = 3; CamSetCtrl.initNoise = 1; CamSetCtrl.autoNoise = 1;\n"
        "  CamSetCtrl.compinit = true;\n"
        "  CamCtlCtrl.initZoom = 100; CamCtlCtrl.minZoom = 0; CamCtlCtrl.maxZoom = 4095;\n"
        "  CamCtlCtrl.initIris = 6; CamCtlCtrl.minIris = 0; CamCtlCtrl.maxIris = 12;\n"
        " }\n}\n",
        QUrl());
    std::unique_ptr<QObject> o(c.create());
}

bool expectPos(const char* name, const QWindow& w, const QPoint& want)
{
    // The window manager may still be settling the window (on a loaded machine a move arrives late): wait for the
    // place, within a bound such a machine needs.
    QElapsedTimer waited;
    waited.start();
    while (w.position() != want && waited.elapsed() < 10000) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (w.position() == want)
        return true;
    std::fprintf(stderr, "FAIL: %s at (%d, %d), expected (%d, %d)\n", name, w.x(), w.y(), want.x(), want.y());
    return false;
}

// The tooltip of the button under the pointer, once it shows: whole, beside the button and over none of it, so
// that a press on the button reaches the button.
bool expectTipBeside(const char* name, QQuickView& view, const QRect& button)
{
    QElapsedTimer waited;
    waited.start();
    while (!shownTip(view) && waited.elapsed() < 10000) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const std::optional<stTip> tip = shownTip(view);
    if (!tip) {
        std::fprintf(stderr, "FAIL: %s: no tooltip\n", name);
        return false;
    }
    if (tip->shown != tip->rect || tip->rect.intersects(button)) {
        std::fprintf(stderr, "FAIL: %s: tooltip at (%d, %d) %dx%d, cut off or over its button at (%d, %d) %dx%d\n",
                     name, tip->rect.x(), tip->rect.y(), tip->rect.width(), tip->rect.height(), button.x(), button.y(),
                     button.width(), button.height());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: menu_gallery <en|de|fr|jp|zh> <out.png> [--check]\n");
        return 2;
    }
    const QString lang = QString::fromLatin1(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    bool check = false;
    bool panels = false;
    for (int i = 3; i < argc; ++i) {
        check |= QByteArray(argv[i]) == "--check";
        panels |= QByteArray(argv[i]) == "--panels";
    }

    QTemporaryDir config;
    useSettingsSandbox(config.path());
    qputenv("TAVO_OVS_ROOT", QFile::encodeName(config.path()));
    MenuQmlRig::countWarnings();
    QApplication app(argc, argv);
    MenuQmlRig::registerTypes();
    QTranslator translator;
    if (!translator.load(QStringLiteral(":/lang/PixmoorGlint_") + lang)) {
        std::fprintf(stderr, "no catalogue for %s\n", argv[1]);
        return 2;
    }
    app.installTranslator(&translator);

    const QRect screen = app.primaryScreen()->geometry();
    const double sx = screen.width() / 1920.0;
    bool placed = true;

    // Side menu at the left edge, bottom menu beside it.
    TvMenuView side;
    setUp(&side, "SideMenu.qml");
    call(&side, "slotScreenInfo", screen);
    call(&side, "slotSetVisibleCameraSet", true);
    call(&side, "slotSetVisibleCameraSelect", true);
    side.slotScreenInfo(screen);
    side.setY(screen.y());
    side.slotMenuShowPos(eMENU_POS_LEFT);

    TvBottomMenuView bottom;
    setUp(&bottom, "BottomMenu.qml");
    call(&bottom, "slotScreenInfo", screen);
    bottom.slotScreenInfo(screen);
    bottom.setY(int(screen.bottom() - bottom.height() - 10));
    bottom.slotMenuShowPos(eMENU_POS_LEFT);

    // A second side and bottom menu on the right edge, in their tool states.
    TvMenuView sideRight;
    setUp(&sideRight, "SideMenu.qml");
    call(&sideRight, "slotScreenInfo", screen);
    call(&sideRight, "slotStateCmd", "rec", "recording");
    call(&sideRight, "slotRefineChange", true);
    sideRight.slotScreenInfo(screen);
    sideRight.setY(screen.y());
    sideRight.slotMenuShowPos(eMENU_POS_RIGHT);

    TvBottomMenuView bottomRight;
    setUp(&bottomRight, "BottomMenu.qml");
    call(&bottomRight, "slotScreenInfo", screen);
    bottomRight.rootObject()->setProperty("state", "highlight");
    bottomRight.slotScreenInfo(screen);
    bottomRight.setY(int(screen.bottom() - bottomRight.height() - 10));
    bottomRight.slotMenuShowPos(eMENU_POS_RIGHT);

    // Whiteboard bar, open, at the bottom centre.
    TvBottomWBView wb;
    setUp(&wb, "BottomWB.qml");
    wb.rootObject()->setProperty("state", "default");
    QMetaObject::invokeMethod(wb.rootObject(), "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("wbMenu")));
    wb.setPosition(TvBottomWBView::barPos(screen, wb.size(), true));
    wb.show();

    // Slide-show buttons above it, the status icon at the top-left corner.
    TvBottomCenterView centre;
    setUp(&centre, "BottomCenter.qml");
    call(&centre, "slotScreenInfo", screen);
    centre.setPosition(TvBottomCenterView::placeFor(screen) - QPoint(0, wb.height()));
    centre.show();

    QQuickView status;
    setUp(&status, "StatusIcon.qml");
    call(&status, "slotScreenInfo", screen);
    call(&status, "slotViewIcon", "status_recording");
    status.setPosition(screen.topLeft());
    status.show();

    // Both PC-mode menus.
    TvPcMenuView pc;
    setUp(&pc, "PcMenu.qml");
    pc.setPosition(TvPcMenuView::posAtDialCentre(QRect(screen.x() + int(1300 * sx), screen.y() + 20, 300, 300)));
    pc.show();
    TvPcMenuView pcSkin;
    setUp(&pcSkin, "PcMenuSkin.qml");
    pcSkin.setPosition(pc.position() + QPoint(0, 170));
    pcSkin.show();

    // Camera-setting panel, camera-control panel and recording settings.
    QQuickView camSet;
    setUp(&camSet, "CamSetting.qml");
    fillControllers(camSet.engine());
    call(&camSet, "slotScreenInfo", screen);
    call(&camSet, "slotInitialize");
    camSet.setPosition(screen.x() + 20, screen.y() + 10);
    camSet.show();

    QQuickView camCtl;
    setUp(&camCtl, "CamControl.qml");
    fillControllers(camCtl.engine());
    call(&camCtl, "slotScreenInfo", screen);
    call(&camCtl, "slotInitialize");
    if (panels)
        camCtl.setPosition(screen.x() + 20, camSet.y() + camSet.height() + 20);
    else
        camCtl.setPosition(screen.x() + screen.width() / 2 - camCtl.width() / 2, screen.y() + screen.height() / 3);
    camCtl.show();

    TvRecSettingView rec;
    setUp(&rec, "RecSetting.qml");
    QObject::connect(&rec, SIGNAL(sigRecSetting(QVariant, QVariant, QVariant)), rec.rootObject(),
                     SLOT(slotRecSetting(QVariant, QVariant, QVariant)));
    QObject::connect(rec.rootObject(), SIGNAL(sigChangeRecSize(QVariant)), &rec, SLOT(slotRecvRecSize(QVariant)));
    QObject::connect(rec.rootObject(), SIGNAL(sigChangeRecInter(QVariant)), &rec, SLOT(slotRecvRecInter(QVariant)));
    {
        ClSetting setting;
        setting.setValue(TvRecSettingView::kKeyType, 1);
        setting.setValue(TvRecSettingView::kKeyInterval, 300);
        setting.setValue(TvRecSettingView::kKeySize, QSize(1024, 768));
    }
    rec.setPosition(camSet.x() + camSet.width() + 20, screen.y() + 10);
    rec.showView();

    // The interval list open below, to see its longest entries.
    TvRecSettingView recOpen;
    setUp(&recOpen, "RecSetting.qml");
    recOpen.setPosition(rec.x(), rec.y() + rec.height() + 20);
    recOpen.resize(320, 200 + 280);
    recOpen.setResizeMode(QQuickView::SizeRootObjectToView);
    recOpen.show();

    QWindow* const menuWindows[] = {&side, &bottom, &sideRight, &bottomRight, &wb, &centre, &status, &pc, &pcSkin};
    QWindow* const panelWindows[] = {&camSet, &rec, &recOpen};
    for (QWindow* w : menuWindows)
        w->setVisible(!panels);
    for (QWindow* w : panelWindows)
        w->setVisible(panels);

    // The pointer rests on the side menu's area-capture button, or on the camera-control panel's zoom-in: its
    // tooltip shows in the screenshot.
    QQuickItem* zoomIn = camCtl.rootObject()->childItems().value(5);
    auto zoomInRect = [&] {
        return QRect(camCtl.mapToGlobal(zoomIn->mapToScene(QPointF(0, 0)).toPoint()), zoomIn->size().toSize());
    };
    QTimer::singleShot(1000, &app, [&] {
        const double size = screen.height() / 15.0;
        const double space = size / 15;
        if (!panels)
            QCursor::setPos(side.position() + QPoint(10 + int(size / 2), int(space + (space + size) * 6 + size / 2)));
        else
            QCursor::setPos(zoomInRect().center());
    });
    QTimer::singleShot(1500, &app, [&] {
        if (QQuickItem* root = recOpen.rootObject()) {
            recOpen.rootObject()->setHeight(200);
            const auto combos = root->findChildren<QObject*>();
            QObject* last = nullptr;
            for (QObject* o : combos) {
                if (o->property("textRole").toString() == QLatin1String("key"))
                    last = o;
            }
            if (last && last->property("popup").value<QObject*>())
                last->property("popup").value<QObject*>()->setProperty("visible", true);
        }
    });

    if (check && !panels) {
        placed &= expectPos("side menu (left)", side, QPoint(TvMenuView::leftX(screen), screen.y()));
        placed &= expectPos("side menu (right)", sideRight, QPoint(TvMenuView::rightX(screen), screen.y()));
        placed &= expectPos("bottom menu (left)", bottom, QPoint(TvBottomMenuView::leftX(screen), bottom.y()));
        placed &= expectPos("bottom menu (right)", bottomRight,
                            QPoint(TvBottomMenuView::rightX(screen, bottomRight.width()), bottomRight.y()));
        placed &= expectPos("whiteboard bar", wb, TvBottomWBView::barPos(screen, wb.size(), true));
    }

    int rc = 0;
    QTimer::singleShot(3000, &app, [&] {
        if (check && !panels) {
            // After the window manager had its say.
            placed &= expectPos("side menu (left), shown", side, QPoint(TvMenuView::leftX(screen), screen.y()));
            placed &= expectPos("side menu (right), shown", sideRight, QPoint(TvMenuView::rightX(screen), screen.y()));
            placed &= expectPos("whiteboard bar, shown", wb, TvBottomWBView::barPos(screen, wb.size(), true));
        }
        if (panels && !expectTipBeside("camera-control zoom-in", camCtl, zoomInRect()))
            placed = false;
        const QPixmap shot = app.primaryScreen()->grabWindow(0);
        if (!shot.save(out)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            rc = 2;
        }
        if (check && !placed)
            rc = 1;
        if (check && MenuQmlRig::warnings() > 0) {
            std::fprintf(stderr, "FAIL: %d warning(s)\n", MenuQmlRig::warnings());
            rc = 1;
        }
        app.exit(rc);
    });
    return app.exec();
}
