// Grabs on a real Wayland desktop: sway with xdg-desktop-portal-wlr and PipeWire, all private to the test
// (run through tests/fixtures/wayland/pxg-wayland-session). Two native Wayland windows of known colours fill the
// output side by side; a capture and a recording must show them.
#include "ClComponentRec.h"
#include "ClPortalScreenGrabber.h"
#include "ClPowerNotifier.h"
#include "ClSetting.h"
#include "RecCheck.h"
#include "ScreenHub.h"
#include "SettingsSandbox.h"
#include "TvCmd.h"
#include "clScreenCapture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Size of the output; both windows are checked against it.
const QSize kOutput(1280, 720);
const QColor kLeft(40, 160, 90);
const QColor kRight(48, 80, 200);
// One spot in each half of the 1280-wide output: x 320 in 0..639 and x 960 in 640..1279, both at y
// 400.
const QPoint kLeftSpot(320, 400);
const QPoint kRightSpot(960, 400);

bool near(QColor a, QColor b, int slack = 24)
{
    return qAbs(a.red() - b.red()) <= slack && qAbs(a.green() - b.green()) <= slack
        && qAbs(a.blue() - b.blue()) <= slack;
}

// The picture must be exactly the output size, with each colour at its own spot.
bool showsWindows(const QImage& picture)
{
    return picture.size() == kOutput && near(picture.pixelColor(kLeftSpot), kLeft)
        && near(picture.pixelColor(kRightSpot), kRight);
}

// A screenshot through the portal; null when none came within the bound.
QImage screenshot(AbsScreenGrabber& grabber)
{
    // Shared so the callback writes into state that stays alive even if it fires after this
    // function has returned. The flag marks an arrival, because the delivered picture could itself
    // be null.
    auto seen = std::make_shared<std::pair<bool, QImage>>(false, QImage());
    grabber.grabLater(nullptr, 0, QRect(QPoint(), kOutput), [seen](const QPixmap& picture, AbsScreenGrabber::eOutcome) {
        *seen = {true, picture.toImage()};
    });
    QElapsedTimer clock;
    clock.start();
    // Runs events in 50 ms slices for up to 40 s; on timeout the pair still holds its null QImage.
    while (!seen->first && clock.elapsed() < 40000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return seen->second;
}

QString describe(const QImage& picture)
{
    if (picture.isNull())
        return QStringLiteral("null picture");
    return QStringLiteral("%1x%2 left %3 right %4")
        .arg(picture.width())
        .arg(picture.height())
        .arg(picture.pixelColor(kLeftSpot).name(), picture.pixelColor(kRightSpot).name());
}

} // namespace

class TstWaylandGrab : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_root;
    QList<QProcess*> m_windows;

    void startWindow(const QColor& colour)
    {
        // Parented to the test object and also listed in m_windows so cleanupTestCase can end it.
        auto* foot = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        foot->setProcessEnvironment(env);
        // colour.name() gives "#rrggbb"; dropping the '#' leaves the hex form these options take.
        const QString hex = colour.name().mid(1);
        // Background, foreground and cursor share one colour, so the window is a single colour;
        // "sleep 600" keeps it open for ten minutes.
        foot->start(QStringLiteral("foot"),
                    {"-o", "colors.background=" + hex, "-o", "colors.foreground=" + hex, "-o",
                     "cursor.color=" + hex + " " + hex, "sleep", "600"});
        QVERIFY(foot->waitForStarted());
        m_windows << foot;
    }

    // The number of windows sway shows.
    static int mappedWindows()
    {
        QProcess swaymsg;
        swaymsg.start(QStringLiteral("swaymsg"), {"-t", "get_tree"});
        // -1 when the query does not end within 5 s, which never equals an expected count, so the
        // QTRY checks keep retrying.
        if (!swaymsg.waitForFinished(5000))
            return -1;
        // Counts the windows in the tree whose app_id is foot.
        return QString::fromUtf8(swaymsg.readAllStandardOutput()).count(QStringLiteral("\"app_id\": \"foot\""));
    }

private slots:
    void initTestCase()
    {
        // Both the Wayland session and the terminal used for the coloured windows are needed.
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || QStandardPaths::findExecutable("foot").isEmpty())
            QSKIP("needs the private Wayland desktop of pxg-wayland-session and foot");
        QVERIFY(m_dir.isValid());
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        useSettingsSandbox(m_dir.filePath("config"));
        m_root = m_dir.filePath("content");
        QDir().mkpath(m_root);
        // Captures are stored under this root rather than HOME, so the expected paths below are
        // built from m_root.
        ClSetting().setValue(QStringLiteral("env/RecPath"), m_root);
        QVERIFY(ClPortalScreenGrabber::isWaylandSession());
        startWindow(kLeft);
        // Each window must be mapped before the next one starts.
        QTRY_COMPARE_WITH_TIMEOUT(mappedWindows(), 1, 20000);
        startWindow(kRight);
        QTRY_COMPARE_WITH_TIMEOUT(mappedWindows(), 2, 20000);
    }

    void cleanupTestCase()
    {
        // Ask each process to end, kill it after 5 s, then wait again so it is reaped.
        for (QProcess* p : qAsConst(m_windows)) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
    }

    // The session's grabber is the portal's; a capture holds what the compositor shows.
    void captureHoldsWaylandWindows()
    {
        // A separate grabber that only waits until the windows are drawn; the capture below uses
        // its own.
        ClPortalScreenGrabber probe;
        QImage seen;
        // The windows draw once they are mapped: wait until a screenshot shows both.
        QTRY_VERIFY2_WITH_TIMEOUT(showsWindows(seen = screenshot(probe)), qPrintable(describe(seen)), 20000);

        clScreenCapture cap(nullptr);
        cap.slotScreen(QRect(QPoint(), kOutput));
        cap.setClock([] { return QDateTime(QDate(2026, 12, 10), QTime(20, 15, 30)); });
        // A capture through the portal can finish later, so the file is awaited for up to 40 s.
        cap.capture(0);
        const QString path = m_root + "/TAVO Orvane Suite/rec/20261210201530.jpg";
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 40000);
        const QImage saved(path);
        QVERIFY2(showsWindows(saved), qPrintable(describe(saved)));

        // An area capture: the right half only.
        QSignalSpy inserted(&cap, &clScreenCapture::sigCaptureInsert);
        // The right half, 640..1279; point (320,400) of the area is screen point (960,400), which
        // is kRightSpot.
        cap.slotCaptreArea(QRect(640, 0, 640, 720), 0);
        QVERIFY(inserted.wait(40000));
        const QImage area(inserted.constFirst().constFirst().toString());
        QCOMPARE(area.size(), QSize(640, 720));
        QVERIFY2(near(area.pixelColor(320, 400), kRight), qPrintable(area.pixelColor(320, 400).name()));
    }

    // The recording's frames come from the screen cast: not black, and ffprobe reads the file.
    void recordingShowsWaylandWindows()
    {
        clScreenCapture cap(nullptr);
        cap.slotScreen(QRect(QPoint(), kOutput));
        int answers = 0;
        bool ready = false;
        // The answer comes through the callback; exactly one answer, and a ready one, is required.
        cap.prepareRecording([&](bool r) {
            ++answers;
            ready = r;
        });
        QTRY_COMPARE_WITH_TIMEOUT(answers, 1, 40000);
        QVERIFY(ready);
        const QImage first = cap.getScreenCapture(0).toImage();
        QVERIFY2(showsWindows(first), qPrintable(describe(first)));
        QVERIFY2(!ClSetting().getValue(QLatin1String(ClPortalScreenGrabber::kTokenKey)).toString().isEmpty(),
                 "the portal's restore token is kept");

        ClPowerNotifier power;
        // The hub and recorder are wired both ways: commands emitted by the hub reach the
        // recorder, and its replies are collected in hub.received.
        ScreenHub hub(&cap, kOutput);
        ClComponentRec rec(&hub, nullptr, &power);
        connect(&hub, &ScreenHub::sigSendCmd, &rec, &ClComponentRec::slotRecvCmd);
        connect(&rec, &ClComponentRec::sigSendCmd, &hub, &ScreenHub::slotRecvCmd);
        const QString path = m_dir.filePath("rec/wayland.avi");
        TV_CMD start = TvCmd::make(TvCmdId::REC_START);
        start.insert(TvCmdKey::PARAM1, path);
        emit hub.sigSendCmd(start);
        QTRY_COMPARE_WITH_TIMEOUT(hub.received.size(), 1, 10000);
        QVERIFY(TvCmd::is(hub.received.constFirst(), TvCmdId::REC_STARTED));
        QElapsedTimer clock;
        clock.start();
        // The recording runs for 5 s of its own time.
        QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 5000, 10000);
        emit hub.sigSendCmd(TvCmd::make(TvCmdId::REC_STOP));
        QTRY_COMPARE_WITH_TIMEOUT(hub.received.size(), 2, 20000);
        QVERIFY(TvCmd::is(hub.received.at(1), TvCmdId::REC_STOPPED));
        cap.endRecordingFrames();
        // At least 30 pictures in about 5 s, roughly six per second; the message also shows how
        // many requests were answered.
        QVERIFY2(hub.pictures >= 30, qPrintable(QString("%1 of %2").arg(hub.pictures).arg(hub.answered)));

        const stProbe probe = probeFile(path);
        // A probe that reports an error is still accepted when it found a video stream.
        QVERIFY2(probe.ok || probe.stream("video"), qPrintable(probe.error));
        const stProbeStream* video = probe.stream("video");
        QVERIFY(video);
        QVERIFY2(video->packets >= 30, qPrintable(QString::number(video->packets)));

        // A picture from the middle of the recording, as a player shows it.
        const QString still = m_dir.filePath("still.png");
        QProcess ffmpeg;
        // One frame at 2.5 s, the middle of the 5 s recording, written as PNG.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-ss", "2.5", "-i", path, "-frames:v", "1", still});
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        // Scaled to the output size because showsWindows checks the exact size, even if the stored
        // frame size differs.
        const QImage picture = QImage(still).scaled(kOutput);
        QVERIFY2(showsWindows(picture), qPrintable(describe(picture)));
    }
};

QTEST_MAIN(TstWaylandGrab)
#include "tst_waylandgrab.moc"
