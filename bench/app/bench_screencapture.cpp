// Whole-screen capture to a JPEG file through the screen-capture object, timed against ImageMagick's
// "import -window root" writing the same JPEG quality (75, Qt's default) in the same run. The goal is at most
// 0.5 x its time. Run: tests/fixtures/x11/pxg-x11 -- build/bench/app/bench_screencapture
#include "clScreenCapture.h"

#include "ClSetting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRasterWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A screen with something on it: a gradient and many coloured strokes, like an annotated picture.
class Scene : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, QColor(30, 90, 160));
        g.setColorAt(1, QColor(240, 200, 120));
        p.fillRect(QRect(0, 0, width(), height()), g);
        p.setRenderHint(QPainter::Antialiasing);
        // A fixed seed, so every paint draws the same 400 strokes; widths run from 2 to 9 pixels.
        QRandomGenerator rng(7);
        for (int i = 0; i < 400; ++i) {
            p.setPen(QPen(QColor::fromHsv(rng.bounded(360), 200, 220), 2 + rng.bounded(8)));
            p.drawLine(rng.bounded(width()), rng.bounded(height()), rng.bounded(width()), rng.bounded(height()));
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "needs an X server: run under tests/fixtures/x11/pxg-x11\n");
        return 1;
    }
    const QString import = QStandardPaths::findExecutable("import");
    if (import.isEmpty()) {
        std::fprintf(stderr, "ImageMagick's import is not installed\n");
        return 1;
    }
    // Settings and the captures' folder go under a temporary home, which is removed when the bench
    // ends.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    ClSettingSetting::getInstance()->nameSuiteStores();
    ClSettingSetting::getInstance()->setPfile(home.path() + "/system.plist", true);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Scene scene;
    // Frameless and past the window manager, so the scene covers the whole primary screen.
    scene.setFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    scene.setGeometry(screen);
    scene.show();
    QElapsedTimer settle;
    settle.start();
    // Half a second of event processing, so the scene is painted before the first grab.
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The number of rounds comes from the first argument, 20 when none is given.
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    clScreenCapture capture(nullptr);
    // The capture is told which screen area to grab.
    capture.slotScreen(screen);
    // An untimed first capture, so setup cost is not counted.
    capture.capture(0); // warm-up

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < rounds; ++i)
        capture.capture(0);
    // Milliseconds per capture, e.g. 400,000,000 ns over 20 rounds gives 400 / 20 = 20 ms.
    const double ours = clock.nsecsElapsed() / 1e6 / rounds;

    const QString reference = home.filePath("import.jpg");
    // execute waits for import to exit, so its time includes starting the process.
    QProcess::execute(import, {"-window", "root", "-quality", "75", reference}); // warm-up
    clock.restart();
    for (int i = 0; i < rounds; ++i)
        QProcess::execute(import, {"-window", "root", "-quality", "75", reference});
    const double theirs = clock.nsecsElapsed() / 1e6 / rounds;

    // Counts the JPEG files left in the record folder under the temporary home.
    const int files = QDir(home.path() + "/TAVO Orvane Suite/rec").entryList({"*.jpg"}, QDir::Files).size();
    std::printf("screen %dx%d, %d captures each (%d files kept)\n", screen.width(), screen.height(), rounds, files);
    std::printf("clScreenCapture::capture      %8.2f ms per capture\n", ours);
    std::printf("import -window root -quality 75 %6.2f ms per capture\n", theirs);
    // A value of 0.5 or less meets the goal; e.g. 20 ms against 50 ms gives 0.4.
    std::printf("ratio %.3f (goal <= 0.5)\n", ours / theirs);
    return 0;
}
