#include "ClDialParts.h"
#include "ClQuitSignals.h"
#include "ClStartupId.h"
#include "OVS_Application.h"
#include "TvDialView.h"
#include "ViewerResources.h"

#include <QApplication>
#include <QMessageBox>
#include <QtWebEngine>

void initViewerQmlUnits();

int main(int argc, char* argv[])
{
    // The windows need X11 (masks, stacking, whole-screen grabs); under Wayland they go through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The media players in the QML never show video in a native window; without a named sink GStreamer probes
    // every video sink, kmssink retrying the DRM devices for seconds.
    for (const char* name : {"QT_GSTREAMER_WIDGET_VIDEOSINK", "QT_GSTREAMER_WINDOW_VIDEOSINK"}) {
        if (qEnvironmentVariableIsEmpty(name))
            qputenv(name, "ximagesink");
    }
    // The web engine sets this one when its first page is made, while other threads read the environment (the
    // JPEG decoder on the picture loader's): a variable added then moves the environment's array under them.
    // Present from here on, it is replaced in place.
    if (!qEnvironmentVariableIsSet("force_s3tc_enable"))
        qputenv("force_s3tc_enable", "true");
    // Kept for the board: Qt would end the start at the splash.
    ClStartupId::take();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    initViewerResources();
    initViewerQmlUnits();

    auto* application = new OVS_Application([] { return std::make_unique<ClDialParts>(); });
    if (application->startup_sequence() < 0) {
        const QString text = application->getErrorString();
        if (!text.isEmpty()) {
            QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok);
            box.setWindowIcon(QIcon(QStringLiteral(":/icon/icon")));
            box.setModal(true);
            // In front of the running copy's full-screen board, with the keyboard: a desktop gives the focus to
            // the window that carries the start-up id of the launch.
            box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
            box.winId();
            ClStartupId::carry(box.windowHandle());
            box.exec();
            ClStartupId::complete();
        }
        delete application;
        return 1;
    }

    // SIGTERM and SIGINT end the program as the exit button does, without the question.
    ClQuitSignals quitSignals;
    QObject::connect(&quitSignals, &ClQuitSignals::sigQuit, application->hub(), &TvDialView::quitNow);
    const int code = app.exec();
    application->releaseHub();
    return code;
}
