// Shows the camera-switching window with a few made-up cameras, then with none, and saves both as PNG files.
//
//   tests/fixtures/x11/pxg-x11 -- pxg-selector-shot OUTDIR
#include "ClCamListWidget.h"
#include "ClSelectorWidget.h"
#include "SelectorRig.h"

#include <QApplication>
#include <QDir>
#include <QHostAddress>
#include <QTest>

#include <cstdio>

namespace {

// Sets the new-data flag and redraws the rows so the shot matches the registry as it is now,
// waits, then grabs the window into a PNG. It prints the path only when the save works, so the
// output lists exactly the files written. It returns false when the image can't be saved.
bool save(ClSelectorWidget* pWindow, const QString& path)
{
    pWindow->camList()->setHasNewData(true);
    pWindow->camList()->displayCamList();
    QTest::qWait(300); // the loader turns and the window is drawn
    if (!pWindow->grab().save(path))
        return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // QApplication takes its own options out of argc and argv, so this check counts only what is
    // left. A usage error exits with 2, any later failure with 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: pxg-selector-shot OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    SelectorRig rig;
    if (!out.exists() || !rig.setUp())
        return 1;
    // A long load delay keeps the list from loading and connecting the remembered camera by itself
    // between the two shots.
    ClCamListWidget::setLoadDelay(60000);
    ClSelectorWidget window;
    window.show();
    // The empty shot is taken before any camera exists, so it pictures the single "not detected"
    // row.
    if (!QTest::qWaitForWindowExposed(&window) || !save(&window, out.filePath("selector-empty.png")))
        return 1;

    ClCamDevice* pNet = SelectorRig::addNetworkCamera("DC-NET1", 554);
    pNet->info.strName = QStringLiteral("TAVO DC-NET1");
    pNet->info.ulIpv4 = QHostAddress(QStringLiteral("192.0.2.2")).toIPv4Address();
    pNet->info.nConnState = ClCamDevice::eSTATE_CONNECTED;
    // Making the connected network camera current gives its row the connected state and the
    // "Disconnect" name text in the second shot.
    ClVisualPresenter::getInstance()->switchDevice(pNet);
    SelectorRig::addNetworkCamera("NZ-4 Room 12", 554)->info.ulIpv4 =
        QHostAddress(QStringLiteral("192.0.2.7")).toIPv4Address();
    SelectorRig::addUsbDocCam(2, QStringLiteral("09a10022"), QStringLiteral("TAVO DC-80"))->info.nConnState =
        ClCamDevice::eSTATE_CONNECTING;
    SelectorRig::addCamera(ClCamDevice::eTYPE_WEBCAM, ClCamDevice::eLINK_UVC, QStringLiteral("/dev/video4:046d0825"),
                           QStringLiteral("HD Webcam C270"));
    const bool bOk = save(&window, out.filePath("selector-cameras.png"));
    // The presenter's current device is cleared before the rig tears the cameras down.
    ClVisualPresenter::getInstance()->switchDevice(nullptr);
    rig.reset();
    return bOk ? 0 : 1;
}
