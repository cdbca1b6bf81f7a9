// The camera-setting panel of the viewer against the simulated network camera, on a real X screen: the panel as
// it fills from the camera's answers, its resolution list opened, and "Gray" chosen; writes two screenshots.
// Run inside the namespace harness with a window manager:
//   pxg-netns pxg-x11 --wm -screen 0 1280x1024x24 -- camsetting_shot <filled.png> <list.png>
#include "CamCtlRig.h"
#include "QmlTypes.h"
#include "SimNetCamProcess.h"
#include "ViewerResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include <cstdio>
#include <functional>

void initViewerQmlUnits();

namespace {

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

void settle(int ms)
{
    waitFor([] { return false; }, ms);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3 || !SimNetCamProcess::inHarness()) {
        std::fprintf(stderr, "usage: pxg-netns pxg-x11 --wm -- camsetting_shot <filled.png> <list.png>\n");
        return 2;
    }
    CamCtlRig rig;
    SimNetCamProcess cam;
    if (!rig.setUp() || !cam.start()) {
        std::fprintf(stderr, "the simulated camera did not start\n");
        return 1;
    }
    initViewerResources();
    initViewerQmlUnits();
    registerQmlTypes();
    rig.makeCurrent(0, "TAVO DC-NET1", 2, 0, SimNetCamProcess::cameraAddress());
    ClCamSetting::getInstance()->visualPresenterChanged();

    QQuickView view;
    view.setFlags(Qt::FramelessWindowHint);
    view.setColor(Qt::transparent);
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl(QStringLiteral("qrc:qml/CamSetting.qml")));
    QObject* root = view.rootObject();
    if (!root) {
        std::fprintf(stderr, "no panel\n");
        return 1;
    }
    const QRect screen = app.primaryScreen()->geometry();
    QMetaObject::invokeMethod(root, "slotScreenInfo", Q_ARG(QVariant, screen));
    view.setPosition(screen.center() - QPoint(view.width() / 2, view.height() / 2));
    view.show();
    QMetaObject::invokeMethod(root, "slotInitialize");
    if (!waitFor([root] { return root->property("writable").toBool(); }, 15000)) {
        std::fprintf(stderr, "the panel did not fill\n");
        return 1;
    }
    settle(500);
    bool ok = view.grabWindow().save(QString::fromLocal8Bit(argv[1]));

    // "Gray": one request that the camera takes.
    for (QQuickItem* item : root->findChildren<QQuickItem*>()) {
        if (item->property("iname2").toString() == QLatin1String("Gray"))
            QMetaObject::invokeMethod(item, "sigValueChange", Q_ARG(QVariant, QStringLiteral("enaBtn2")));
    }
    waitFor([&cam] { return cam.command("rpc get MODESET.COLOR") == QLatin1String("ok rpc get Gray"); }, 10000);
    const QString colour = cam.command("rpc get MODESET.COLOR");

    // The resolution list opened.
    for (QQuickItem* item : root->findChildren<QQuickItem*>()) {
        if (item->property("textRole").toString() == QLatin1String("key")
            && item->property("currentText").toString().contains(QLatin1Char('x'))) {
            if (QObject* popup = item->property("popup").value<QObject*>())
                QMetaObject::invokeMethod(popup, "open");
            break;
        }
    }
    settle(800);
    ok = view.grabWindow().save(QString::fromLocal8Bit(argv[2])) && ok;
    std::printf("colour mode at the camera: %s\n", qPrintable(colour));
    cam.stop();
    return ok ? 0 : 1;
}
