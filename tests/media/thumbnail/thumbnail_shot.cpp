// Writes thumbnails.png: Thumbnail items showing a recording, a picture and an MP4 video, in a QML window.
// Usage: pxg-thumbnail-shot <folder>   (under tests/fixtures/x11/pxg-x11; the folder receives the sample files and the shot)
#include "AviStreams.h"
#include "ClAVIMuxer.h"
#include "ClThumbnailAVI.h"
#include "JpegEncode.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QQmlContext>
#include <QQuickView>
#include <QTimer>

namespace {

// Draws a 640 x 360 picture in the given colour with the text in white, 64 pixels high and
// centred; the AVI frame and the PNG both come from it, so each tile shows which file it was read
// from.
QImage sample(const QString& text, const QColor& colour)
{
    QImage img(640, 360, QImage::Format_RGB32);
    img.fill(colour);
    QPainter p(&img);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(64);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

void writeAvi(const QString& path)
{
    const QByteArray jpg = encodeJpeg(sample(QStringLiteral("AVI"), QColor(30, 90, 160)), 80);
    ClAVIMuxer mux;
    mux.createAVIFile(path);
    const _stAviStreamInfo v = aviMjpgStream(640, 360, 15);
    // The stream created first gets index 0, which the single write below addresses; its 640 x 360
    // size matches the sample picture.
    mux.createAVIStream(&v, nullptr, 0);
    mux.startWriteAVI();
    mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true);
    mux.closeAVIFile();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Every file below goes into the folder named by the first argument, or into the system's
    // temporary folder when none is given.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    writeAvi(out.filePath("clip.avi"));
    sample(QStringLiteral("PNG"), QColor(40, 140, 60)).save(out.filePath("picture.png"));
    // QProcess::execute blocks until ffmpeg ends, so the three-second H.264 clip exists before the
    // view loads it.
    QProcess::execute("ffmpeg",
                      {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=640x360:rate=25", "-t", "3", "-c:v",
                       "libx264", "-profile:v", "baseline", "-pix_fmt", "yuv420p", out.filePath("video.mp4")});

    // Registered before the QML is loaded, so that its import can resolve the Thumbnail type.
    qmlRegisterType<ClThumbnailAVI>("tavo.Thumbnail", 1, 0, "Thumbnail");
    QQuickView view;
    view.rootContext()->setContextProperty("folder", QUrl::fromLocalFile(out.path()).toString());
    view.setSource(QUrl(QStringLiteral("qrc:/thumbnail_shot.qml")));
    view.show();
    // The window is grabbed only after four seconds, giving the items, the video above all, time
    // to show their pictures; quitting then lets exec return.
    QTimer::singleShot(4000, &app, [&] {
        view.grabWindow().save(out.filePath("thumbnails.png"));
        app.quit();
    });
    return app.exec();
}
