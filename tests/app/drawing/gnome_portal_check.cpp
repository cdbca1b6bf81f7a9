// A capture and a recording's frames through the desktop's own portal, for a look at a real desktop (run by
// scripts/gnome-portal-check.sh inside headless GNOME Shell); not a test of the suite. A window of one colour fills
// the top-left of the screen; the capture and the frames must show it. PXG_PROBE_STEPS chooses the steps
// (comma-separated; "capture,cast" by default): "capture" and "cast" as above; "refused" a capture whose question is
// answered Deny; "unanswered" a capture whose question is left open past GNOME's and the viewer's bounds; "stop" a
// recording's start withdrawn while the picker has been up for 40 s. PXG_PROBE_SETTINGS names a settings folder
// kept from one run to the next, as the viewer's settings are (a fresh one otherwise). Prints one line per step and
// ends with 0 when every step passed.
#include "ClPortalScreenGrabber.h"
#include "ClSetting.h"
#include "SettingsSandbox.h"
#include "clScreenCapture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

const QColor kColour(40, 160, 90);
constexpr int kAnswerMs = 90000;

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 30 && qAbs(a.green() - b.green()) < 30 && qAbs(a.blue() - b.blue()) < 30;
}

void say(const char* step, bool ok, const QString& detail)
{
    std::printf("%s %s: %s\n", ok ? "PASS" : "FAIL", step, qPrintable(detail));
    std::fflush(stdout);
}

// Runs the event loop until done() or the bound; the time it took.
qint64 waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return clock.elapsed();
}

QString describe(const QImage& picture, const QPoint& at)
{
    if (picture.isNull())
        return QStringLiteral("no picture");
    return QStringLiteral("%1x%2, %3 at %4,%5")
        .arg(picture.width())
        .arg(picture.height())
        .arg(picture.pixelColor(at).name())
        .arg(at.x())
        .arg(at.y());
}

// The permission store's answer to the screenshot question for an application outside a sandbox.
QString storedShotAnswer()
{
    QDBusMessage lookup = QDBusMessage::createMethodCall(
        "org.freedesktop.impl.portal.PermissionStore", "/org/freedesktop/impl/portal/PermissionStore",
        "org.freedesktop.impl.portal.PermissionStore", "GetPermission");
    lookup << QStringLiteral("screenshot") << QStringLiteral("screenshot") << QString();
    const QDBusMessage answer = QDBusConnection::sessionBus().call(lookup, QDBus::Block, 10000);
    if (answer.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("none (%1)").arg(answer.errorName());
    return answer.arguments().value(0).toStringList().join(QLatin1Char(','));
}

const char* const kShotRefused = "Taking pictures of the screen was refused";
const char* const kShotNoAnswer = "The desktop did not answer the request to take a picture of the screen";

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The portal saves its screenshots in the user's own folders, whatever this program's HOME is.
    const QDir user(qEnvironmentVariable("HOME"));
    auto portalFiles = [&] {
        return QDir(user.filePath("Pictures")).entryList({"Screenshot*"}, QDir::Files)
            + user.entryList({"Screenshot*"}, QDir::Files);
    };
    const QStringList before = portalFiles();
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QDir().mkpath(home.filePath("content"));
    QDir().mkpath(home.filePath("Pictures"));
    const QString settings = qEnvironmentVariable("PXG_PROBE_SETTINGS");
    useSettingsSandbox(settings.isEmpty() ? home.filePath(".config") : settings);
    ClSetting().setValue(QStringLiteral("env/RecPath"), home.filePath("content"));

    QQuickView view;
    view.setColor(kColour);
    view.setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    view.setGeometry(0, 0, 800, 600);
    bool drawn = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    view.show();
    // Drawn, and that on the desktop's screen.
    waitFor([&] { return drawn; }, 10000);
    waitFor([] { return false; }, 1000);
    const QRect screen = view.screen()->geometry();
    say("session", ClPortalScreenGrabber::isWaylandSession(),
        QStringLiteral("screen %1x%2, parent window \"%3\"")
            .arg(screen.width())
            .arg(screen.height())
            .arg(ClPortalScreenGrabber::parentWindow(&view)));

    // PXG_PROBE_ANIMATE=1: the window changes a little ten times a second (a screen that never rests).
    QTimer animate;
    QObject::connect(&animate, &QTimer::timeout, [&] {
        view.setColor(view.color() == kColour ? kColour.lighter(104) : kColour);
        view.update();
    });
    if (qEnvironmentVariableIntValue("PXG_PROBE_ANIMATE") == 1)
        animate.start(100);

    clScreenCapture cap(&view);
    cap.slotScreen(screen);
    QStringList messages;
    QObject::connect(&cap, &clScreenCapture::sigScreenMessage,
                     [&](const QVariant& text) { messages << text.toString(); });
    bool all = true;

    const QStringList steps = qEnvironmentVariable("PXG_PROBE_STEPS", QStringLiteral("capture,cast")).split(',');
    const QDir rec(home.filePath("content/TAVO Orvane Suite/rec"));

    if (steps.contains(QStringLiteral("refused"))) {
        // Deny to the question: the teacher is told, in words for a capture; no file; the desktop keeps "no".
        const QString storedBefore = storedShotAnswer();
        cap.capture(0);
        const qint64 ms =
            waitFor([&] { return !messages.isEmpty() || !rec.entryList({"*.jpg"}).isEmpty(); }, kAnswerMs);
        const bool told = messages.size() == 1 && messages.first().startsWith(QLatin1String(kShotRefused));
        say("refused capture told", told && rec.entryList({"*.jpg"}).isEmpty(),
            QStringLiteral("after %1 ms: \"%2\"; stored before \"%3\", after \"%4\"")
                .arg(ms)
                .arg(messages.join(QStringLiteral(" | ")), storedBefore, storedShotAnswer()));
        all = all && told && rec.entryList({"*.jpg"}).isEmpty();
        // Told again at once, without a question.
        messages.clear();
        cap.capture(0);
        waitFor([&] { return !messages.isEmpty(); }, 10000);
        const bool again = messages.size() == 1 && messages.first().startsWith(QLatin1String(kShotRefused));
        say("refused again without a question", again, messages.join(QStringLiteral(" | ")));
        all = all && again;
        messages.clear();
    }

    if (steps.contains(QStringLiteral("unanswered"))) {
        // GNOME stops waiting after 25 s and leaves its question up (the session answers it after about a minute);
        // the viewer's word comes after its 30 s, and only once the question has gone.
        cap.capture(0);
        const qint64 ms =
            waitFor([&] { return !messages.isEmpty() || !rec.entryList({"*.jpg"}).isEmpty(); }, kAnswerMs + 90000);
        const bool told = messages.size() == 1 && messages.first().startsWith(QLatin1String(kShotNoAnswer));
        say("unanswered capture told after the question", told && ms > 45000,
            QStringLiteral("message after %1 ms: \"%2\"").arg(ms).arg(messages.join(QStringLiteral(" | "))));
        all = all && told && ms > 45000 && rec.entryList({"*.jpg"}).isEmpty();
        messages.clear();
    }

    if (steps.contains(QStringLiteral("stop"))) {
        // The picker read for 40 s (no bound withdraws it), then record pressed again: the start ends, the picker
        // goes, and nothing answers.
        int answers = 0;
        cap.prepareRecording([&](bool) { ++answers; });
        waitFor([] { return false; }, 40000);
        cap.endRecordingFrames();
        std::printf("STOPPED\n");
        std::fflush(stdout);
        waitFor([] { return false; }, 4000);
        say("stop while the picker is up", answers == 0 && messages.isEmpty(),
            QStringLiteral("%1 answers, messages \"%2\"").arg(answers).arg(messages.join(QStringLiteral(" | "))));
        all = all && answers == 0 && messages.isEmpty();
    }

    if (steps.contains(QStringLiteral("capture"))) {
        // A capture: a file in the record folder that shows the window; the portal's own file gone.
        cap.capture(0);
        const qint64 shotMs =
            waitFor([&] { return !rec.entryList({"*.jpg"}).isEmpty() || !messages.isEmpty(); }, kAnswerMs);
        const QStringList files = rec.entryList({"*.jpg"});
        const QImage shot = files.isEmpty() ? QImage() : QImage(rec.filePath(files.first()));
        const bool shotOk = !shot.isNull() && near(shot.pixelColor(400, 300), kColour);
        say("capture", shotOk, describe(shot, QPoint(400, 300)) + QStringLiteral(" after %1 ms").arg(shotMs));
        const QStringList left = portalFiles();
        say("portal file removed", left == before,
            QStringLiteral("in %1: %2").arg(user.path(), left.join(QLatin1Char(' '))));
        all = all && shotOk && left == before;
    }

    if (steps.contains(QStringLiteral("cast"))) {
        // A recording's frames: the screen readied, then three seconds of frames that show the window.
        int answers = 0;
        bool ready = false;
        cap.prepareRecording([&](bool r) {
            ++answers;
            ready = r;
        });
        const qint64 castMs = waitFor([&] { return answers > 0; }, kAnswerMs);
        say("screen cast ready", ready, QStringLiteral("after %1 ms").arg(castMs));
        int frames = 0;
        int showing = 0;
        QImage last;
        if (ready) {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 3000) {
                last = cap.getScreenCapture(0).toImage();
                frames += last.isNull() ? 0 : 1;
                showing += !last.isNull() && near(last.pixelColor(400, 300), kColour) ? 1 : 0;
                waitFor([] { return false; }, 66);
            }
        }
        const bool framesOk = frames > 20 && showing == frames;
        say("recording frames", framesOk,
            QStringLiteral("%1 frames, %2 show the window; last %3")
                .arg(frames)
                .arg(showing)
                .arg(describe(last, QPoint(400, 300))));
        cap.endRecordingFrames();
        all = all && ready && framesOk;
    }
    say("messages", messages.isEmpty(), messages.join(QStringLiteral(" | ")));
    return all && messages.isEmpty() ? 0 : 1;
}
