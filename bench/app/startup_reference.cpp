// The reference of bench_startup: one QQuickView holding a WebEngineView of the whiteboard page, started the way
// the viewer starts; prints "shown" when its first frame is on the screen.
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickView>
#include <QUrl>
#include <QtWebEngine>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_reference PAGE.html\n");
        return 2;
    }
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QtWebEngine::initialize();
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.rootContext()->setContextProperty(QStringLiteral("pageUrl"),
                                           QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/startup_reference.qml")));
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [] {
        static bool l_once = false;
        if (!l_once) {
            l_once = true;
            std::printf("shown\n");
            std::fflush(stdout);
        }
    });
    view.resize(1920, 1080);
    view.show();
    return app.exec();
}
