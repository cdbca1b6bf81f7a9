// Shows the live-view item in a window with the RTSP server's picture and saves a screenshot of the window.
// Run inside the namespace harness under Xvfb:  pxg-netns pxg-x11 -- live_shot out.png [rotate] [lost] [WxH]
// "lost" ends the RTSP server first and shows the last picture with its mark; WxH sizes the window (900x600).
#include "ClStreamView.h"
#include "SimRtspProcess.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    QSize size(900, 600);
    for (const QString& arg : args) {
        if (arg.contains('x'))
            size = QSize(arg.section('x', 0, 0).toInt(), arg.section('x', 1).toInt());
    }
    if (argc < 2 || !SimRtspProcess::available()) {
        std::fprintf(stderr, "usage: pxg-netns pxg-x11 -- live_shot out.png [rotate] [lost] [WxH]\n");
        return 2;
    }
    SimRtspProcess server;
    if (!server.start()) {
        std::fprintf(stderr, "the RTSP server did not start\n");
        return 1;
    }
    ClStreamView::registerQmlType();
    QQuickView view;
    view.setColor(Qt::darkGray);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(
        QUrl(QStringLiteral("data:text/plain,")
             + QUrl::toPercentEncoding(
                 QStringLiteral("import QtQuick 2.0\nimport tavo.ClStreamView 1.0\n"
                                "Rectangle { color: 'transparent'\n"
                                "  ClStreamView { id: live; objectName: 'live'; anchors.fill: parent; rotate: %1 } }")
                     .arg(args.contains("rotate") ? "true" : "false"))));
    view.resize(size);
    view.show();
    auto* live = view.rootObject()->findChild<ClStreamView*>(QStringLiteral("live"));
    if (!live) {
        std::fprintf(stderr, "no live view item\n");
        return 1;
    }
    live->slotStreamStart(SimRtspProcess::url());
    QElapsedTimer timer;
    timer.start();
    while (live->picture().isNull() && timer.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (args.contains("lost")) {
        server.kill();
        timer.start();
        while (!live->cameraLost() && timer.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    app.exec();
    const bool saved = view.grabWindow().save(QString::fromLocal8Bit(argv[1]));
    live->slotStreamEnd();
    std::printf("picture %dx%d, lost mark %s, saved %s\n", live->picture().width(), live->picture().height(),
                live->cameraLost() ? "yes" : "no", saved ? "yes" : "no");
    return saved && !live->picture().isNull() ? 0 : 1;
}
