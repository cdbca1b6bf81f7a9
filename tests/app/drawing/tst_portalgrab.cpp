// The Wayland grabber against a stand-in xdg-desktop-portal on a private session bus: the parent window of the
// portal's dialogs, answers that come through the event loop, a start withdrawn while the user is asked, time-outs
// against refusals, the file the portal hands over, malformed replies, two monitors. Also the parts that need no
// desktop: PipeWire frame formats and the cut of the screen. Runs on its own X server (tests/fixtures/x11/pxg-x11),
// so that the viewer's window has the X id the dialogs are parented to.
#include "ClComponentRec.h"
#include "ClH264Encoder.h"
#include "ClPipeWireStream.h"
#include "ClPortalScreenGrabber.h"
#include "ClPowerNotifier.h"
#include "ClSetting.h"
#include "FakePortal.h"
#include "RecCheck.h"
#include "ScreenHub.h"
#include "SettingKeys.h"
#include "SettingsSandbox.h"
#include "TvCmd.h"
#include "clScreenCapture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <spa/param/video/raw.h>

#include <atomic>

#include <sys/stat.h>

namespace {

using Outcome = AbsScreenGrabber::eOutcome;

// One 2x2 frame in a format's byte order, rows padded to 12 bytes: red, green / blue, white.
QByteArray frameBytes(const char* order)
{
    const QColor colours[4] = {QColor(200, 10, 20), QColor(30, 180, 40), QColor(50, 60, 220), QColor(250, 250, 250)};
    QByteArray out(24, char(0x5a));
    for (int i = 0; i < 4; ++i) {
        char* p = out.data() + (i / 2) * 12 + (i % 2) * 4;
        for (int c = 0; c < 4; ++c) {
            switch (order[c]) {
            case 'R':
                p[c] = char(colours[i].red());
                break;
            case 'G':
                p[c] = char(colours[i].green());
                break;
            case 'B':
                p[c] = char(colours[i].blue());
                break;
            default:
                p[c] = char(order[c] == 'A' ? 0x80 : 0x00);
                break;
            }
        }
    }
    return out;
}

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg
        && (text.startsWith("Screen cast:") || text.startsWith("Screen capture:") || text.startsWith("Recording:")))
        g_warnings << text;
    else
        g_previous(type, context, text);
}

// Keeps the grabbers' log lines for the life of the guard.
struct WarningLog
{
    WarningLog()
    {
        g_warnings.clear();
        g_previous = qInstallMessageHandler(keepWarnings);
    }
    ~WarningLog() { qInstallMessageHandler(g_previous); }
    bool has(const QString& part) const
    {
        for (const QString& w : qAsConst(g_warnings)) {
            if (w.contains(part))
                return true;
        }
        return false;
    }
    QString all() const { return g_warnings.join('\n'); }
};

const QString kShotRefused =
    QStringLiteral("Taking pictures of the screen was refused, so no capture was made. The desktop will ask again the "
                   "next time this application is started.");
const QString kShotRefusedKept = QStringLiteral(
    "Taking pictures of the screen was refused earlier, in this or another program, and the desktop keeps that "
    "answer, so no capture was made. To allow captures, run this command in a terminal, then try again: "
    "gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore --object-path "
    "/org/freedesktop/impl/portal/PermissionStore --method "
    "org.freedesktop.impl.portal.PermissionStore.DeletePermission screenshot screenshot ''");
const QString kShotFailed =
    QStringLiteral("The desktop could not take a picture of the screen, so no capture was made. Please try again.");
const QString kShotNoAnswer = QStringLiteral("The desktop did not answer the request to take a picture of the screen "
                                             "in time, so no capture was made. Please try again.");
const QString kCastRefused = QStringLiteral("Sharing the screen was refused, so the screen cannot be recorded until "
                                            "this application is started again. Captures still work.");
const QString kNoAnswer =
    QStringLiteral("The desktop did not answer the request to share the screen. Please try again.");
const QString kCastFailed = QStringLiteral("The desktop could not share the screen. Please try again.");
const QString kOtherScreen = QStringLiteral(
    "The shared screen is not the one this application is shown on. Please try again and choose that screen.");

ClPortalScreenGrabber::Timeouts shortTimeouts()
{
    ClPortalScreenGrabber::Timeouts t;
    t.callMs = 10000;
    t.askMs = 4000;
    t.firstFrameMs = 1000;
    return t;
}

QImage solid(const QSize& size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The answers of prepareRecording().
struct Answers
{
    int count = 0;
    bool ready = false;
    std::function<void(bool)> taker()
    {
        return [this](bool r) {
            ++count;
            ready = r;
        };
    }
};

// Everything one test needs: a private bus, the stand-in portal on it, the drawing window, and the screen capture
// with the portal grabber on its own connection to the bus. One 640 x 480 screen unless a test says otherwise.
struct Rig
{
    PrivateBus bus;
    std::unique_ptr<FakePortal> portal;
    QString connection;
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<clScreenCapture> cap;
    ClPortalScreenGrabber* grabber = nullptr;

    explicit Rig(ClPortalScreenGrabber::Timeouts timeouts = shortTimeouts(), bool withPortal = true)
    {
        static int l_count = 0;
        connection = QStringLiteral("viewer%1").arg(++l_count);
        if (bus.address().isEmpty())
            return;
        if (withPortal)
            portal = std::make_unique<FakePortal>(bus.address());
        view = std::make_unique<QQuickView>();
        cap = std::make_unique<clScreenCapture>(view.get());
        auto grab =
            std::make_unique<ClPortalScreenGrabber>(QDBusConnection::connectToBus(bus.address(), connection), timeouts);
        grabber = grab.get();
        // The viewer in front, as a teacher works with it (no desktop question covers it).
        grabber->setActiveCheck([] { return true; });
        grabber->setScreenLayout([](QWindow*) {
            return ClPortalScreenGrabber::Screens{{QRect(0, 0, 640, 480)}, QRect(0, 0, 640, 480)};
        });
        cap->setGrabber(std::move(grab));
        cap->slotScreen(QRect(0, 0, 640, 480));
    }
    ~Rig()
    {
        cap.reset();
        view.reset();
        portal.reset();
        QDBusConnection::disconnectFromBus(connection);
    }
    bool ok() const { return !bus.address().isEmpty() && (!portal || portal->isServing()); }
    FakePortal::Call call(const QString& member, int nth = 0) const
    {
        int n = 0;
        for (const FakePortal::Call& c : portal->calls()) {
            if (c.member == member && n++ == nth)
                return c;
        }
        return FakePortal::Call();
    }
    bool closedOne(const char* kind) const
    {
        for (const QString& path : portal->closed()) {
            if (path.contains(QLatin1String(kind)))
                return true;
        }
        return false;
    }
};

} // namespace

class TstPortalGrab : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString recFolder() const { return m_dir.filePath("content/TAVO Orvane Suite/rec"); }
    QStringList captures() const { return QDir(recFolder()).entryList({"*.jpg"}, QDir::Files, QDir::Name); }
    void clearCaptures()
    {
        for (const QString& f : captures())
            QFile::remove(recFolder() + "/" + f);
    }

private slots:
    void initTestCase()
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        useSettingsSandbox(m_dir.filePath("config"));
        ClSetting().setValue(QStringLiteral("env/RecPath"), m_dir.filePath("content"));
        QDir().mkpath(m_dir.filePath("Pictures"));
        QDir().mkpath(m_dir.filePath("content"));
    }

    void init()
    {
        clearCaptures();
        ClSetting().remove(QLatin1String(ClPortalScreenGrabber::kTokenKey));
        ClSetting().remove(SettingKeys::kScreenshotDenied.name());
    }

    void frameFormats_data()
    {
        QTest::addColumn<uint>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("BGRx") << uint(SPA_VIDEO_FORMAT_BGRx) << frameBytes("BGRx");
        QTest::newRow("BGRA") << uint(SPA_VIDEO_FORMAT_BGRA) << frameBytes("BGRA");
        QTest::newRow("RGBx") << uint(SPA_VIDEO_FORMAT_RGBx) << frameBytes("RGBx");
        QTest::newRow("RGBA") << uint(SPA_VIDEO_FORMAT_RGBA) << frameBytes("RGBA");
        QTest::newRow("xRGB") << uint(SPA_VIDEO_FORMAT_xRGB) << frameBytes("xRGB");
        QTest::newRow("ARGB") << uint(SPA_VIDEO_FORMAT_ARGB) << frameBytes("ARGB");
    }

    // Every 32-bit RGB order becomes the same opaque picture; the row padding is skipped.
    void frameFormats()
    {
        QFETCH(uint, format);
        QFETCH(QByteArray, bytes);
        const QImage picture = ClPipeWireStream::toImage(bytes.constData(), 2, 2, 12, format);
        QCOMPARE(picture.size(), QSize(2, 2));
        QCOMPARE(picture.pixel(0, 0), qRgb(200, 10, 20));
        QCOMPARE(picture.pixel(1, 0), qRgb(30, 180, 40));
        QCOMPARE(picture.pixel(0, 1), qRgb(50, 60, 220));
        QCOMPARE(picture.pixel(1, 1), qRgb(250, 250, 250));
    }

    void frameFormatsRefused()
    {
        const QByteArray bytes = frameBytes("BGRx");
        QVERIFY(ClPipeWireStream::toImage(bytes.constData(), 2, 2, 12, SPA_VIDEO_FORMAT_NV12).isNull());
        QVERIFY(ClPipeWireStream::toImage(bytes.constData(), 2, 2, 7, SPA_VIDEO_FORMAT_BGRx).isNull());
        QVERIFY(ClPipeWireStream::toImage(nullptr, 2, 2, 12, SPA_VIDEO_FORMAT_BGRx).isNull());
        QVERIFY(ClPipeWireStream::toImage(bytes.constData(), 0, 2, 12, SPA_VIDEO_FORMAT_BGRx).isNull());
    }

    // clang-format off
    void cutOfScreen_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("shown");  // the desktop area the frame shows
        QTest::addColumn<QRect>("screen"); // the viewer's screen on the desktop
        QTest::addColumn<QRect>("asked");
        QTest::addColumn<QColor>("centre"); // at a quarter of the width
        // The frame: left half red, right half blue.
        QTest::newRow("whole, same size") << QSize(400, 200) << QRect(0, 0, 400, 200) << QRect(0, 0, 400, 200)
                                          << QRect(0, 0, 400, 200) << QColor(Qt::red);
        QTest::newRow("right half") << QSize(400, 200) << QRect(0, 0, 400, 200) << QRect(0, 0, 400, 200)
                                    << QRect(200, 0, 200, 200) << QColor(Qt::blue);
        QTest::newRow("output at twice the screen") << QSize(800, 400) << QRect(0, 0, 400, 200)
                                                    << QRect(0, 0, 400, 200) << QRect(250, 50, 100, 100)
                                                    << QColor(Qt::blue);
        QTest::newRow("screen unknown") << QSize(400, 200) << QRect() << QRect() << QRect(0, 0, 100, 100)
                                        << QColor(Qt::red);
        QTest::newRow("second of two screens") << QSize(400, 200) << QRect(0, 0, 400, 200)
                                               << QRect(200, 0, 200, 200) << QRect(0, 0, 200, 200)
                                               << QColor(Qt::blue);
        QTest::newRow("desktop starting left of 0") << QSize(400, 200) << QRect(-200, 0, 400, 200)
                                                    << QRect(-200, 0, 200, 200) << QRect(0, 0, 200, 200)
                                                    << QColor(Qt::red);
        QTest::newRow("second screen, picture at twice") << QSize(800, 400) << QRect(0, 0, 400, 200)
                                                         << QRect(200, 0, 200, 200) << QRect(0, 0, 200, 200)
                                                         << QColor(Qt::blue);
    }
    // clang-format on

    void cutOfScreen()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, shown);
        QFETCH(QRect, screen);
        QFETCH(QRect, asked);
        QFETCH(QColor, centre);
        QImage full(frame, QImage::Format_RGB32);
        full.fill(Qt::red);
        QPainter(&full).fillRect(frame.width() / 2, 0, frame.width() / 2, frame.height(), Qt::blue);
        const QImage picture = ClPortalScreenGrabber::cut(full, shown, screen, asked).toImage();
        QCOMPARE(picture.size(), asked.size());
        QCOMPARE(picture.pixelColor(asked.width() / 4, asked.height() / 2), centre);
    }

    void cutOutsideIsNull()
    {
        QImage full(100, 100, QImage::Format_RGB32);
        full.fill(Qt::red);
        const QRect all(0, 0, 100, 100);
        QVERIFY(ClPortalScreenGrabber::cut(full, all, all, QRect(200, 200, 10, 10)).isNull());
        QVERIFY(ClPortalScreenGrabber::cut(QImage(), all, all, QRect(0, 0, 10, 10)).isNull());
        QVERIFY(ClPortalScreenGrabber::cut(full, all, all, QRect(0, 0, 0, 10)).isNull());
    }

    void waylandSessionDetected_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("wayland");
        QTest::newRow("X11") << QByteArray() << QByteArray("x11") << false;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << false;
        QTest::newRow("display set") << QByteArray("wayland-0") << QByteArray() << true;
        QTest::newRow("session type") << QByteArray() << QByteArray("wayland") << true;
    }

    void waylandSessionDetected()
    {
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, type);
        QFETCH(bool, wayland);
        const QByteArray oldDisplay = qgetenv("WAYLAND_DISPLAY");
        const QByteArray oldType = qgetenv("XDG_SESSION_TYPE");
        qputenv("WAYLAND_DISPLAY", display);
        qputenv("XDG_SESSION_TYPE", type);
        QCOMPARE(ClPortalScreenGrabber::isWaylandSession(), wayland);
        qputenv("WAYLAND_DISPLAY", oldDisplay);
        qputenv("XDG_SESSION_TYPE", oldType);
    }

    // No portal on the bus: a capture writes nothing and says so in the log, each time (a missing portal may
    // come later); a recording's screen is not ready, and a recording started anyway fails to start and leaves
    // no file (never a black one). The private bus starts none of the machine's portals, whatever is installed.
    void noPortal()
    {
        Rig rig(shortTimeouts(), false);
        if (rig.bus.address().isEmpty())
            QSKIP("dbus-daemon is not installed");
        {
            QDBusConnection peek = QDBusConnection::connectToBus(rig.bus.address(), QStringLiteral("peek"));
            const QDBusMessage names = peek.call(QDBusMessage::createMethodCall(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames"));
            QCOMPARE(names.type(), QDBusMessage::ReplyMessage);
            QCOMPARE(names.arguments().value(0).toStringList(), QStringList{"org.freedesktop.DBus"});
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("peek"));
        WarningLog log;
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        rig.cap->capture(0);
        QTRY_COMPARE_WITH_TIMEOUT(g_warnings.size(), 1, 10000);
        rig.cap->capture(0);
        QTRY_COMPARE_WITH_TIMEOUT(g_warnings.size(), 2, 10000);
        QVERIFY2(g_warnings.at(0).startsWith("Screen capture: no xdg-desktop-portal Screenshot"),
                 qPrintable(log.all()));
        QCOMPARE(g_warnings.at(1), g_warnings.at(0));
        Answers answers;
        rig.cap->prepareRecording(answers.taker());
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, 1, 10000);
        QVERIFY(!answers.ready);
        QVERIFY2(log.has("no xdg-desktop-portal ScreenCast"), qPrintable(log.all()));
        QVERIFY(rig.cap->getScreenCapture(0).isNull());
        QVERIFY(rig.cap->screenRefused());
        QCOMPARE(captures(), QStringList());
        QCOMPARE(messages.count(), 0);

        ClPowerNotifier power;
        ScreenHub hub(rig.cap.get());
        ClComponentRec recorder(&hub, nullptr, &power);
        connect(&hub, &ScreenHub::sigSendCmd, &recorder, &ClComponentRec::slotRecvCmd);
        connect(&recorder, &ClComponentRec::sigSendCmd, &hub, &ScreenHub::slotRecvCmd);
        const QString path = m_dir.filePath("rec/noportal.avi");
        TV_CMD start = TvCmd::make(TvCmdId::REC_START);
        start.insert(TvCmdKey::PARAM1, path);
        emit hub.sigSendCmd(start);
        QCOMPARE(hub.received.size(), 1);
        QVERIFY(TvCmd::is(hub.received.first(), TvCmdId::REC_STOPPED));
        QCOMPARE(hub.received.first().value(TvCmdKey::PARAM1).toInt(), 1);
        QCOMPARE(hub.pictures, 0);
        QVERIFY(!recorder.encoder()->isEncoding());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY2(log.has("Recording: the screen cannot be grabbed"), qPrintable(log.all()));
    }

    // Every question names the viewer's window as its parent ("x11:" and its id in hex), so the desktop stacks
    // the dialog in front of it; the cast asks for one monitor and keeps the permission; the next start gives
    // the kept token back.
    void questionsNameTheViewersWindow()
    {
        Rig rig;
        QVERIFY(rig.ok());
        const QString parent = QStringLiteral("x11:") + QString::number(rig.view->winId(), 16);
        rig.portal->setScreenshot(m_dir.filePath("Pictures/Screenshot.png"), solid(QSize(640, 480), Qt::red));
        rig.cap->capture(0);
        QTRY_COMPARE_WITH_TIMEOUT(captures().size(), 1, 10000);
        QCOMPARE(rig.call("Screenshot").args.value(0).toString(), parent);
        QCOMPARE(rig.call("Screenshot").options.value("interactive").toBool(), false);

        Answers answers;
        rig.cap->prepareRecording(answers.taker());
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, 1, 10000);
        QCOMPARE(rig.call("Start").args.value(1).toString(), parent);
        const QVariantMap select = rig.call("SelectSources").options;
        QCOMPARE(select.value("types").toUInt(), 1u);
        QCOMPARE(select.value("multiple").toBool(), false);
        QCOMPARE(select.value("persist_mode").toUInt(), 2u);
        QVERIFY(!select.contains("restore_token"));
        // The stand-in's PipeWire remote serves nothing: no first frame.
        QVERIFY(!answers.ready);
        QCOMPARE(ClSetting().getValue(QLatin1String(ClPortalScreenGrabber::kTokenKey)).toString(),
                 QStringLiteral("fake-restore-token"));
        rig.cap->prepareRecording(answers.taker());
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, 2, 10000);
        QCOMPARE(rig.call("SelectSources", 1).options.value("restore_token").toString(),
                 QStringLiteral("fake-restore-token"));
        QCOMPARE(rig.call("Start", 1).args.value(1).toString(), parent);
    }

    // The calls return at once and the answers come through the event loop: a timer keeps ticking while the
    // portal takes its time over each step, and while PipeWire's first frame is awaited. The portal's steps are
    // long enough that a loaded machine's slow event (2 s were seen under ASan with the whole suite running) is
    // not taken for a wait on one of them.
    void nothingWaitsOnTheGuiThread()
    {
        constexpr int kSlowMs = 6000;
        ClPortalScreenGrabber::Timeouts timeouts = shortTimeouts();
        timeouts.callMs = 3 * kSlowMs;
        timeouts.askMs = 3 * kSlowMs;
        timeouts.firstFrameMs = kSlowMs;
        Rig rig(timeouts);
        QVERIFY(rig.ok());
        rig.portal->setPropertiesDelay(kSlowMs);
        rig.portal->setAnswer("Screenshot", 0, kSlowMs);
        rig.portal->setAnswer("Start", 0, kSlowMs);
        rig.portal->setScreenshot(m_dir.filePath("Pictures/Screenshot.png"), solid(QSize(640, 480), Qt::red));

        QElapsedTimer since;
        qint64 last = 0;
        qint64 longestGap = 0;
        QTimer tick;
        tick.setInterval(20);
        connect(&tick, &QTimer::timeout, this, [&] {
            longestGap = qMax(longestGap, since.elapsed() - last);
            last = since.elapsed();
        });
        since.start();
        tick.start();

        QElapsedTimer call;
        call.start();
        rig.cap->capture(0);
        const qint64 captureCall = call.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(captures().size(), 1, 4 * kSlowMs);

        Answers answers;
        call.restart();
        rig.cap->prepareRecording(answers.taker());
        const qint64 prepareCall = call.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, 1, 6 * kSlowMs);
        tick.stop();
        QVERIFY2(captureCall < kSlowMs / 2, qPrintable(QString::number(captureCall)));
        QVERIFY2(prepareCall < kSlowMs / 2, qPrintable(QString::number(prepareCall)));
        QVERIFY2(longestGap < kSlowMs / 2, qPrintable(QString::number(longestGap)));
        QCOMPARE(rig.portal->count("Start"), 1);
    }

    // A recording's start that is ended while the user is asked withdraws the question through its session (never
    // Request.Close on the pending Start) and never answers; two waits share one question, withdrawn only when both
    // have gone.
    void startEndedWhileAsked()
    {
        Rig rig;
        QVERIFY(rig.ok());
        rig.portal->setAnswer("Start", -1);
        Answers answers;
        rig.cap->prepareRecording(answers.taker());
        QTRY_COMPARE_WITH_TIMEOUT(rig.portal->count("Start"), 1, 10000);
        rig.cap->endRecordingFrames();
        QTRY_VERIFY_WITH_TIMEOUT(rig.closedOne("/session/"), 10000);
        QVERIFY2(!rig.closedOne("/request/"), qPrintable(rig.portal->closed().join(' ')));
        QCOMPARE(answers.count, 0);

        rig.portal->clearLog();
        int first = 0;
        int second = 0;
        const auto a = rig.grabber->prepareFrames(rig.view.get(), [&](Outcome) { ++first; });
        const auto b = rig.grabber->prepareFrames(rig.view.get(), [&](Outcome) { ++second; });
        QTRY_COMPARE_WITH_TIMEOUT(rig.portal->count("Start"), 1, 10000);
        QCOMPARE(rig.portal->count("CreateSession"), 1);
        rig.grabber->release(a);
        // The other still waits: its question stays.
        QVERIFY(rig.portal->closed().isEmpty());
        QVERIFY(!rig.grabber->refused());
        rig.grabber->release(b);
        QTRY_VERIFY_WITH_TIMEOUT(rig.closedOne("/session/"), 10000);
        QVERIFY2(!rig.closedOne("/request/"), qPrintable(rig.portal->closed().join(' ')));
        QCOMPARE(first + second, 0);
        QVERIFY(rig.grabber->refused());
    }

    // Every answer of both portals: 0 yes; 1 the user's no; 2 after Screenshot's access question (xdg-desktop-portal
    // 1.16 answers Deny so and stores the "no"), or 2 as the portal ending the request; none at all. Only the
    // user's "no" holds for the run, and the teacher is told of it in words for what was asked. A question left
    // unanswered is withdrawn and asked again next time; a cast the portal ended is tried once more, then told.
    // clang-format off
    void portalAnswers_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("response");   // -1: none
        QTest::addColumn<QString>("setup");  // "access": the portal's access question; "no reply": no handle
        QTest::addColumn<bool>("done");      // a capture saved, or the cast's start answered by the portal
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("askedAgain");
        QTest::addColumn<QString>("withdrawn"); // what the viewer closed: "/request/", "/session/" or nothing
        QTest::newRow("screenshot 0") << "Screenshot" << 0 << "" << true << "" << true << "";
        QTest::newRow("screenshot 0 after the question") << "Screenshot" << 0 << "access" << true << "" << true << "";
        QTest::newRow("screenshot 1") << "Screenshot" << 1 << "" << false << kShotRefused << false << "";
        QTest::newRow("screenshot 2 after the question (Deny)") << "Screenshot" << 2 << "access" << false
                                                                << kShotRefused << false << "";
        QTest::newRow("screenshot 2, nothing stored") << "Screenshot" << 2 << "" << false << kShotFailed << true
                                                      << "";
        QTest::newRow("screenshot none") << "Screenshot" << -1 << "" << false << kShotNoAnswer << true << "/request/";
        QTest::newRow("screenshot, no handle") << "Screenshot" << 0 << "no reply" << false << kShotNoAnswer << true
                                               << "/request/";
        QTest::newRow("cast 0") << "Start" << 0 << "" << true << "" << true << "";
        QTest::newRow("cast 1 (Cancel)") << "Start" << 1 << "" << false << kCastRefused << false << "/session/";
        QTest::newRow("cast 2, tried twice") << "Start" << 2 << "" << false << kCastFailed << true << "/session/";
        QTest::newRow("cast, no handle") << "Start" << 0 << "no reply" << false << kNoAnswer << true << "/session/";
        QTest::newRow("cast sources none") << "SelectSources" << -1 << "" << false << kNoAnswer << true
                                           << "/session/";
    }
    // clang-format on

    void portalAnswers()
    {
        QFETCH(QString, member);
        QFETCH(int, response);
        QFETCH(QString, setup);
        QFETCH(bool, done);
        QFETCH(QString, message);
        QFETCH(bool, askedAgain);
        QFETCH(QString, withdrawn);
        ClPortalScreenGrabber::Timeouts timeouts = shortTimeouts();
        timeouts.callMs = 3000;
        timeouts.askMs = 3000;
        Rig rig(timeouts);
        QVERIFY(rig.ok());
        WarningLog log;
        rig.portal->setAnswer(member, response);
        if (setup == QLatin1String("access"))
            rig.portal->askScreenshotAccess();
        else if (setup == QLatin1String("no reply"))
            rig.portal->setNoReply(member);
        const QString shotFile = m_dir.filePath("Pictures/Screenshot.png");
        rig.portal->setScreenshot(shotFile, solid(QSize(640, 480), Qt::red));
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        const bool shot = member == QLatin1String("Screenshot");
        Answers answers;
        auto attempt = [&] {
            if (shot)
                rig.cap->capture(0);
            else
                rig.cap->prepareRecording(answers.taker());
        };
        attempt();
        if (shot && done) {
            QTRY_COMPARE_WITH_TIMEOUT(captures().size(), 1, 10000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!g_warnings.isEmpty(), 15000);
            QTRY_COMPARE_WITH_TIMEOUT(answers.count, shot ? 0 : 1, 15000);
            QVERIFY(!answers.ready);
            // The stand-in's PipeWire remote serves nothing: a granted cast ends there.
            QCOMPARE(log.has("PipeWire gave no picture"), done);
            QCOMPARE(captures(), QStringList());
        }
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), message.isEmpty() ? 0 : 1, 10000);
        if (!message.isEmpty())
            QCOMPARE(messages.first().first().toString(), message);
        if (!withdrawn.isEmpty())
            QTRY_VERIFY2_WITH_TIMEOUT(rig.closedOne(qPrintable(withdrawn)), qPrintable(rig.portal->closed().join(' ')),
                                      10000);
        // A pending cast is withdrawn through its session: never a request of it (GNOME's back end ends then).
        if (withdrawn != QLatin1String("/request/"))
            QVERIFY2(!rig.closedOne("/request/"), qPrintable(rig.portal->closed().join(' ')));
        if (setup == QLatin1String("access"))
            QCOMPARE(rig.portal->count("question"), 1);

        const QString asked = shot ? QStringLiteral("Screenshot") : QStringLiteral("CreateSession");
        const int tries = response == 2 && !shot ? 2 : 1;
        QCOMPARE(rig.portal->count(asked), tries);
        messages.clear();
        attempt();
        if (askedAgain) {
            // Asked as the first time, with its retry: a count seen between the two would race.
            QTRY_COMPARE_WITH_TIMEOUT(rig.portal->count(asked), 2 * tries, 10000);
        } else {
            // Told again, without a question.
            QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 10000);
            QCOMPARE(messages.last().first().toString(), message);
            QCOMPARE(rig.portal->count(asked), tries);
            if (!shot)
                QVERIFY(rig.grabber->refused());
        }
        if (setup == QLatin1String("access")) {
            // The stored answer is left as the teacher gave it for this run; the viewer's own Deny is noted.
            QCOMPARE(rig.portal->storedPermission("screenshot", "screenshot", ""),
                     QStringList{response == 0 ? "yes" : "no"});
            QCOMPARE(rig.portal->count("question"), 1);
        }
        QCOMPARE(readSetting(SettingKeys::kScreenshotDenied).toBool(),
                 setup == QLatin1String("access") && response == 2);
        QFile::remove(shotFile);
        clearCaptures();
    }

    // xdg-desktop-portal keeps a "no" to its screenshot question for every program outside a sandbox alike
    // (application ""), and then answers 2 at once without asking. Only a "no" the viewer's own Deny left (noted in
    // its settings) is taken back, at the run's first capture, so the desktop asks once more. A "no" without the
    // note (another program's Deny) stays: the teacher is told how to allow captures, at each press, without a
    // question. A "yes" stays.
    void storedRefusal_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("noted"); // the viewer's own Deny left it
        QTest::addColumn<int>("answer"); // to the question asked again
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("message");
        QTest::newRow("own no, then Allow") << "no" << true << 0 << true << "";
        QTest::newRow("own no, then Deny") << "no" << true << 2 << true << kShotRefused;
        QTest::newRow("another program's no") << "no" << false << 0 << false << kShotRefusedKept;
        QTest::newRow("yes") << "yes" << false << 0 << false << "";
        QTest::newRow("yes, noted") << "yes" << true << 0 << false << "";
    }

    void storedRefusal()
    {
        QFETCH(QString, stored);
        QFETCH(bool, noted);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, message);
        Rig rig;
        QVERIFY(rig.ok());
        WarningLog log;
        rig.portal->askScreenshotAccess();
        rig.portal->setStoredPermission("screenshot", "screenshot", "", {stored});
        rig.portal->setStoredPermission("screenshot", "screenshot", "org.example.Other", {"no"});
        ClSetting().setValue(SettingKeys::kScreenshotDenied.name(), noted);
        rig.portal->setAnswer("Screenshot", answer);
        const QString shotFile = m_dir.filePath("Pictures/Screenshot.png");
        rig.portal->setScreenshot(shotFile, solid(QSize(640, 480), Qt::red));
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        for (int press = 1; press <= 2; ++press) {
            rig.cap->capture(0);
            if (message.isEmpty()) {
                QTRY_COMPARE_WITH_TIMEOUT(captures().size(), press, 10000);
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(messages.count(), press, 10000);
                QCOMPARE(messages.last().first().toString(), message);
                QCOMPARE(captures(), QStringList());
            }
            // Asked at the first press only; the store touched at most once a run.
            QCOMPARE(rig.portal->count("question"), asked ? 1 : 0);
            QCOMPARE(rig.portal->count("PermissionStore.DeletePermission"), asked ? 1 : 0);
            const QString kept = asked ? (answer == 0 ? "yes" : "no") : stored;
            QCOMPARE(rig.portal->storedPermission("screenshot", "screenshot", ""), QStringList{kept});
            QCOMPARE(rig.portal->storedPermission("screenshot", "screenshot", "org.example.Other"), QStringList{"no"});
            // Noted while the viewer's own Deny is the stored one.
            QCOMPARE(readSetting(SettingKeys::kScreenshotDenied).toBool(), asked ? answer == 2 : noted && kept == "no");
        }
        QFile::remove(shotFile);
        clearCaptures();
    }

    // The screen-share picker has no bound, but the portal leaving the bus (xdg-desktop-portal ended or started
    // again) or closing the session while it is up ends the wait: tried once more, then the answer comes and the
    // teacher is told. The scroll picture's caller, which hid the viewer's windows, gets its answer.
    void pickerEndedByThePortal_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("portal leaves the bus") << "leave";
        QTest::newRow("session closed") << "closed";
    }

    void pickerEndedByThePortal()
    {
        QFETCH(QString, how);
        Rig rig;
        QVERIFY(rig.ok());
        WarningLog log;
        rig.portal->setAnswer("Start", -1);
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        int answers = 0;
        QString path = QStringLiteral("none yet");
        rig.cap->pcViewCaptureLater([&](const QString& p) {
            ++answers;
            path = p;
        });
        // The session closed again after the retry; a portal gone stays gone.
        const int picks = how == QLatin1String("closed") ? 2 : 1;
        for (int pick = 1; pick <= picks; ++pick) {
            QTRY_COMPARE_WITH_TIMEOUT(rig.portal->count("Start"), pick, 10000);
            QCOMPARE(answers, 0);
            if (how == QLatin1String("leave"))
                rig.portal->leaveBus();
            else
                rig.portal->closeSessions();
        }
        QTRY_COMPARE_WITH_TIMEOUT(answers, 1, 10000);
        QVERIFY(path.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 10000);
        QCOMPARE(messages.first().first().toString(), kCastFailed);
        QCOMPARE(rig.portal->count("Start"), picks);
    }

    // GNOME's screen-share picker has no time limit and neither has the viewer: a teacher may read it as long as
    // they like. A stop withdraws it through its session (Session.Close, never Request.Close on the pending
    // Start, which ends GNOME's back end), and the next start after it goes through.
    void pickerWithoutBound()
    {
        ClPortalScreenGrabber::Timeouts timeouts = shortTimeouts();
        timeouts.callMs = 1500;
        timeouts.askMs = 1500;
        Rig rig(timeouts);
        QVERIFY(rig.ok());
        WarningLog log;
        rig.portal->setAnswer("Start", -1);
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        Answers answers;
        rig.cap->prepareRecording(answers.taker());
        QTRY_COMPARE_WITH_TIMEOUT(rig.portal->count("Start"), 1, 10000);
        // Well past every bound: still asking (fails as soon as an answer, a word or a close comes).
        QVERIFY(!QTest::qWaitFor(
            [&] { return answers.count > 0 || messages.count() > 0 || !rig.portal->closed().isEmpty(); },
            3 * timeouts.askMs + timeouts.callMs));
        QVERIFY2(rig.portal->closed().isEmpty(), qPrintable(rig.portal->closed().join(' ')));
        rig.cap->endRecordingFrames();
        QTRY_VERIFY_WITH_TIMEOUT(rig.closedOne("/session/"), 10000);
        QVERIFY2(!rig.closedOne("/request/"), qPrintable(rig.portal->closed().join(' ')));
        QCOMPARE(answers.count, 0);
        QCOMPARE(messages.count(), 0);

        rig.portal->setAnswer("Start", 0);
        rig.cap->prepareRecording(answers.taker());
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, 1, 10000);
        QCOMPARE(rig.portal->count("Start"), 2);
        QVERIFY2(log.has("PipeWire gave no picture"), qPrintable(log.all()));
    }

    // A call that fails right after a withdrawn cast (the back end not serving yet) is tried once more; a second
    // failure is told.
    void castCallRetriedOnce_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("message");
        QTest::newRow("one failure") << 1 << QString();
        QTest::newRow("two failures") << 2 << kCastFailed;
    }

    void castCallRetriedOnce()
    {
        QFETCH(int, failures);
        QFETCH(QString, message);
        Rig rig;
        QVERIFY(rig.ok());
        WarningLog log;
        rig.portal->failNext("CreateSession", failures);
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        Answers answers;
        rig.cap->prepareRecording(answers.taker());
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, 1, 15000);
        QVERIFY(!answers.ready);
        QCOMPARE(rig.portal->count("CreateSession"), 2);
        QCOMPARE(rig.portal->count("Start"), failures == 1 ? 1 : 0);
        QCOMPARE(messages.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(messages.first().first().toString(), message);
    }

    // A desktop whose screenshot question is a window of its own, which takes the focus: the viewer's word that
    // nothing came is held while the viewer is not the active application, so no box lies hidden under the
    // question, and shown once it is. GNOME's question is the shell's own, and the shell tells when it is gone:
    // once it is, the word is shown whichever application is active (the dial takes no focus).
    void noAnswerToldWhenTheQuestionIsGone_data()
    {
        QTest::addColumn<bool>("gnome");
        QTest::newRow("question in a window") << false;
        QTest::newRow("GNOME's question, gone") << true;
    }
    void noAnswerToldWhenTheQuestionIsGone()
    {
        QFETCH(bool, gnome);
        ClPortalScreenGrabber::Timeouts timeouts = shortTimeouts();
        timeouts.askMs = 1500;
        Rig rig(timeouts);
        QVERIFY(rig.ok());
        WarningLog log;
        bool active = false;
        rig.grabber->setActiveCheck([&] { return active; });
        if (gnome)
            rig.portal->serveShell();
        rig.portal->setAnswer("Screenshot", -1);
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        rig.cap->capture(0);
        QTRY_VERIFY_WITH_TIMEOUT(log.has("did not answer"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(rig.closedOne("/request/"), 10000);
        if (gnome) {
            QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 10000);
            QCOMPARE(messages.first().first().toString(), kShotNoAnswer);
            QVERIFY(!log.has("the viewer is not the active application"));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(log.has("the viewer is not the active application"), 10000);
        QCOMPARE(messages.count(), 0);
        active = true;
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 10000);
        QCOMPARE(messages.first().first().toString(), kShotNoAnswer);
        QCOMPARE(rig.portal->count("Screenshot"), 1);
    }

    // GNOME Shell's own screenshot question stays on the screen, above every window and holding the keyboard, after
    // the portal stopped waiting (the viewer stays the active application): the word that it went unanswered waits
    // until the question is off the screen. A press meanwhile asks nothing more and is told with it.
    void noAnswerToldOnceTheShellsQuestionIsGone()
    {
        ClPortalScreenGrabber::Timeouts timeouts = shortTimeouts();
        timeouts.askMs = 1500;
        Rig rig(timeouts);
        QVERIFY(rig.ok());
        WarningLog log;
        rig.portal->showShellQuestions();
        rig.portal->setAnswer("Screenshot", -1);
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        rig.cap->capture(0);
        QTRY_VERIFY_WITH_TIMEOUT(log.has("is still on the screen"), 10000);
        const int looks = rig.portal->count("Introspect");
        rig.cap->capture(0);
        // The question looked at twice more since: still nothing told, nothing asked.
        QTRY_VERIFY_WITH_TIMEOUT(rig.portal->count("Introspect") >= looks + 2, 10000);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(rig.portal->count("Screenshot"), 1);
        rig.portal->closeShellQuestions();
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 2, 10000);
        QCOMPARE(messages.first().first().toString(), kShotNoAnswer);
        QCOMPARE(rig.portal->count("Screenshot"), 1);
    }

    // The word waits for the shell's question within one bound, however slowly the shell answers each look.
    void shellQuestionWaitBounded()
    {
        ClPortalScreenGrabber::Timeouts timeouts = shortTimeouts();
        timeouts.askMs = 1500;
        timeouts.questionMs = 3000;
        Rig rig(timeouts);
        QVERIFY(rig.ok());
        WarningLog log;
        rig.portal->showShellQuestions();
        rig.portal->setShellDelay(1500);
        rig.portal->setAnswer("Screenshot", -1);
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        rig.cap->capture(0);
        QTRY_VERIFY_WITH_TIMEOUT(log.has("did not answer"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 15000);
        QCOMPARE(messages.first().first().toString(), kShotNoAnswer);
    }

    // A capture pressed on the dial folds the dial with the press; the desktop's picture is asked for only once
    // the viewer's windows have drawn that (GNOME answers at once when it asks nothing).
    void askedOnceTheWindowsHaveDrawn()
    {
        Rig rig;
        QVERIFY(rig.ok());
        rig.view->setColor(Qt::red);
        rig.view->resize(200, 200);
        // The frame after the press is slow to draw: the question waits for it, however long it takes. Connected
        // before the render thread starts, which calls them.
        std::atomic<bool> armed{false};
        std::atomic<bool> slow{false};
        std::atomic<int> askedAtDrawn{-1};
        connect(
            rig.view.get(), &QQuickWindow::beforeRendering, this,
            [&] {
                if (slow.exchange(false))
                    QThread::msleep(300);
            },
            Qt::DirectConnection);
        connect(
            rig.view.get(), &QQuickWindow::frameSwapped, this,
            [&] {
                int unset = -1;
                if (armed && !slow)
                    askedAtDrawn.compare_exchange_strong(unset, rig.portal->count("Screenshot"));
            },
            Qt::DirectConnection);
        QSignalSpy swapped(rig.view.get(), &QQuickWindow::frameSwapped);
        rig.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.view.get()));
        QTRY_VERIFY_WITH_TIMEOUT(swapped.count() > 0, 10000);
        rig.portal->setScreenshot(m_dir.filePath("Pictures/Screenshot.png"), solid(QSize(640, 480), Qt::red));
        slow = true;
        armed = true;
        rig.cap->capture(0);
        // The fold, made with the press.
        rig.view->setColor(Qt::green);
        QTRY_COMPARE_WITH_TIMEOUT(captures().size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(askedAtDrawn >= 0, 10000);
        QCOMPARE(askedAtDrawn.load(), 0);
        QCOMPARE(rig.portal->count("Screenshot"), 1);
    }

    // The portal's file was made for this request: it goes once it is read, wherever it lies; a picture that was
    // there before the request began is read but left alone. A uri that is no local file, or a file that is not a
    // picture, is a failure (such a file is left alone).
    // clang-format off
    void handedOverFile_data()
    {
        QTest::addColumn<QString>("where"); // under HOME, or an absolute path
        QTest::addColumn<QString>("uri");   // empty: the file's own
        QTest::addColumn<QString>("kind");  // "picture", "dated back", "older picture", "text", "pipe"
        QTest::addColumn<bool>("captured");
        QTest::newRow("Pictures folder") << "Pictures/Screenshot.png" << QString() << "picture" << true;
        QTest::newRow("home folder") << "Screenshot-1.png" << QString() << "picture" << true;
        QTest::newRow("temporary folder") << "/tmp" << QString() << "picture" << true;
        QTest::newRow("a picture from before") << "Pictures/Holiday.png" << QString() << "older picture" << true;
        QTest::newRow("dated a little before the request") << "Pictures/Screenshot.png" << QString() << "dated back"
                                                           << true;
        QTest::newRow("not a local file") << "Pictures/Screenshot.png" << "https://example.invalid/Screenshot.png"
                                          << "picture" << false;
        QTest::newRow("not a picture") << "notes.txt" << QString() << "text" << false;
        QTest::newRow("a pipe") << "Pictures/pipe.png" << QString() << "pipe" << false;
    }
    // clang-format on

    void handedOverFile()
    {
        QFETCH(QString, where);
        QFETCH(QString, uri);
        QFETCH(QString, kind);
        QFETCH(bool, captured);
        QTemporaryDir tmp;
        const QString path = where == QLatin1String("/tmp") ? tmp.filePath("Screenshot.png") : m_dir.filePath(where);
        Rig rig;
        QVERIFY(rig.ok());
        WarningLog log;
        if (kind == QLatin1String("picture") || kind == QLatin1String("dated back")) {
            rig.portal->setScreenshot(path, solid(QSize(640, 480), QColor(30, 160, 60)));
            // A clock a little behind, or a file system that keeps its times to 2 s.
            if (kind == QLatin1String("dated back"))
                rig.portal->setScreenshotAge(1500);
        } else if (kind == QLatin1String("older picture")) {
            QVERIFY(solid(QSize(640, 480), QColor(30, 160, 60)).save(path, "PNG"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
            file.close();
            rig.portal->setResult("Screenshot", "uri", QUrl::fromLocalFile(path).toString());
        } else {
            QFile::remove(path);
            if (kind == QLatin1String("pipe")) {
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            } else {
                QFile text(path);
                QVERIFY(text.open(QIODevice::WriteOnly));
                text.write("not a picture\n");
            }
            rig.portal->setResult("Screenshot", "uri", QUrl::fromLocalFile(path).toString());
        }
        if (!uri.isEmpty())
            rig.portal->setResult("Screenshot", "uri", uri);
        rig.cap->capture(0);
        if (captured) {
            QTRY_COMPARE_WITH_TIMEOUT(captures().size(), 1, 10000);
            const QImage saved(recFolder() + "/" + captures().first());
            QCOMPARE(saved.size(), QSize(640, 480));
            QVERIFY(qAbs(saved.pixelColor(320, 240).green() - 160) < 12);
            QCOMPARE(QFileInfo::exists(path), kind == QLatin1String("older picture"));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!g_warnings.isEmpty(), 10000);
            QCOMPARE(captures(), QStringList());
            // A file that was not handed over or not read stays.
            QVERIFY2(QFileInfo::exists(path), qPrintable(log.all()));
        }
        QFile::remove(path);
    }

    // A reply of the wrong shape is a failure, logged, never a crash, and is tried again next time.
    // clang-format off
    void malformedReplies_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("knob");  // result, response, reply, property
        QTest::addColumn<QString>("key");   // the results entry or property
        QTest::addColumn<QString>("shape"); // a signature (or an invalid value: the entry removed)
        QTest::newRow("streams au") << "Start" << "result" << "streams" << "au";
        QTest::newRow("streams a(u)") << "Start" << "result" << "streams" << "a(u)";
        QTest::newRow("streams aa{sv}") << "Start" << "result" << "streams" << "aa{sv}";
        QTest::newRow("streams a(sa{sv})") << "Start" << "result" << "streams" << "a(sa{sv})";
        QTest::newRow("streams u") << "Start" << "result" << "streams" << "u";
        QTest::newRow("streams missing") << "Start" << "result" << "streams" << "";
        QTest::newRow("stream position s") << "Start" << "result" << "streams" << "a(ua{sv}) with position s";
        QTest::newRow("restore_token u") << "Start" << "result" << "restore_token" << "u";
        QTest::newRow("Start response u") << "Start" << "response" << "" << "u";
        QTest::newRow("Start response sa{sv}") << "Start" << "response" << "" << "sa{sv}";
        QTest::newRow("Start handle s") << "Start" << "reply" << "" << "s";
        QTest::newRow("session_handle u") << "CreateSession" << "result" << "session_handle" << "u";
        QTest::newRow("session_handle no path") << "CreateSession" << "result" << "session_handle" << "s";
        QTest::newRow("session_handle missing") << "CreateSession" << "result" << "session_handle" << "";
        QTest::newRow("PipeWire remote u") << "OpenPipeWireRemote" << "reply" << "" << "u";
        QTest::newRow("version s") << "ScreenCast" << "property" << "version" << "s";
        QTest::newRow("source types s") << "ScreenCast" << "property" << "AvailableSourceTypes" << "s";
        QTest::newRow("uri u") << "Screenshot" << "result" << "uri" << "u";
        QTest::newRow("uri ay") << "Screenshot" << "result" << "uri" << "ay";
        QTest::newRow("Screenshot response u") << "Screenshot" << "response" << "" << "u";
        QTest::newRow("Screenshot handle s") << "Screenshot" << "reply" << "" << "s";
    }
    // clang-format on

    void malformedReplies()
    {
        QFETCH(QString, member);
        QFETCH(QString, knob);
        QFETCH(QString, key);
        QFETCH(QString, shape);
        Rig rig;
        QVERIFY(rig.ok());
        WarningLog log;
        rig.portal->setScreenshot(m_dir.filePath("Pictures/Screenshot.png"), solid(QSize(640, 480), Qt::red));
        if (knob == QLatin1String("result"))
            rig.portal->setResult(member, key, FakePortal::shaped(shape));
        else if (knob == QLatin1String("response"))
            rig.portal->setResponseSignature(member, shape);
        else if (knob == QLatin1String("reply"))
            rig.portal->setReplySignature(member, shape);
        else
            rig.portal->setProperty(member, key, FakePortal::shaped(shape));
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        const bool shot = member == QLatin1String("Screenshot");
        Answers answers;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            g_warnings.clear();
            if (shot)
                rig.cap->capture(0);
            else
                rig.cap->prepareRecording(answers.taker());
            QTRY_VERIFY_WITH_TIMEOUT(!g_warnings.isEmpty(), 15000);
            QTRY_COMPARE_WITH_TIMEOUT(answers.count, shot ? 0 : attempt, 10000);
            QVERIFY(!answers.ready);
            // The failure is the reply's, not the stand-in PipeWire's.
            QVERIFY2(!log.has("PipeWire gave no picture"), qPrintable(log.all()));
        }
        QCOMPARE(rig.portal->count(shot ? "Screenshot" : "GetAll"), 2);
        QCOMPARE(captures(), QStringList());
        QCOMPARE(messages.count(), 0);
        QVERIFY(rig.cap->getScreenCapture(0).isNull());
    }

    // A Response delivered before its call's own reply waits for that reply: a good one is taken, a malformed one
    // fails the request as above.
    void responseBeforeItsReply_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("handle"); // the reply's signature
        QTest::newRow("screenshot") << "Screenshot"
                                    << "o";
        QTest::newRow("screenshot, handle s") << "Screenshot"
                                              << "s";
        QTest::newRow("cast, handle s") << "Start"
                                        << "s";
    }

    void responseBeforeItsReply()
    {
        QFETCH(QString, member);
        QFETCH(QString, handle);
        Rig rig;
        QVERIFY(rig.ok());
        WarningLog log;
        rig.portal->setScreenshot(m_dir.filePath("Pictures/Screenshot.png"), solid(QSize(640, 480), Qt::red));
        rig.portal->setResponseFirst(member);
        rig.portal->setReplySignature(member, handle);
        const bool shot = member == QLatin1String("Screenshot");
        Answers answers;
        g_warnings.clear();
        if (shot)
            rig.cap->capture(0);
        else
            rig.cap->prepareRecording(answers.taker());
        if (handle == QLatin1String("o")) {
            QTRY_COMPARE_WITH_TIMEOUT(captures().size(), 1, 10000);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!g_warnings.isEmpty(), 15000);
        QVERIFY2(log.has("the request handle came as"), qPrintable(log.all()));
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, shot ? 0 : 1, 10000);
        QVERIFY(!answers.ready);
        QVERIFY2(!log.has("PipeWire gave no picture"), qPrintable(log.all()));
        QCOMPARE(captures(), QStringList());
    }

    // Two monitors: the screenshot shows the whole desktop, and the capture holds the viewer's monitor only, at
    // its own size (the picture may be finer than the desktop's coordinates).
    void twoMonitorScreenshot_data()
    {
        QTest::addColumn<int>("viewer"); // 0 the left monitor, 1 the right one
        QTest::addColumn<int>("scale");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("left monitor") << 0 << 1 << QColor(Qt::red);
        QTest::newRow("right monitor") << 1 << 1 << QColor(Qt::blue);
        QTest::newRow("right monitor, picture at twice") << 1 << 2 << QColor(Qt::blue);
    }

    void twoMonitorScreenshot()
    {
        QFETCH(int, viewer);
        QFETCH(int, scale);
        QFETCH(QColor, expected);
        const QList<QRect> monitors{QRect(0, 0, 800, 600), QRect(800, 0, 640, 480)};
        Rig rig;
        QVERIFY(rig.ok());
        rig.grabber->setScreenLayout([&](QWindow*) {
            return ClPortalScreenGrabber::Screens{monitors, monitors.at(viewer)};
        });
        rig.cap->slotScreen(monitors.at(viewer));
        // The desktop: the left monitor red, the right one blue, nothing below the smaller one.
        QImage desktop(QSize(1440, 600) * scale, QImage::Format_RGB32);
        desktop.fill(Qt::black);
        QPainter paint(&desktop);
        paint.fillRect(QRect(0, 0, 800 * scale, 600 * scale), Qt::red);
        paint.fillRect(QRect(800 * scale, 0, 640 * scale, 480 * scale), Qt::blue);
        paint.end();
        rig.portal->setScreenshot(m_dir.filePath("Pictures/Screenshot.png"), desktop);
        rig.cap->capture(0);
        QTRY_COMPARE_WITH_TIMEOUT(captures().size(), 1, 10000);
        const QImage saved(recFolder() + "/" + captures().first());
        QCOMPARE(saved.size(), monitors.at(viewer).size());
        for (const QPoint& at : {QPoint(2, 2), QPoint(saved.width() - 3, saved.height() - 3),
                                 QPoint(saved.width() / 2, saved.height() / 2)}) {
            const QColor seen = saved.pixelColor(at);
            QVERIFY2(qAbs(seen.red() - expected.red()) < 24 && qAbs(seen.blue() - expected.blue()) < 24,
                     qPrintable(seen.name()));
        }
    }

    // A cast of a monitor the viewer is not on is no picture of the viewer: the start fails, the teacher is told,
    // and the next start asks again, without the kept permission. The viewer's own monitor goes on to PipeWire.
    void castOfAnotherMonitor_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the other monitor") << QPoint(0, 0) << false;
        QTest::newRow("the viewer's monitor") << QPoint(800, 0) << true;
    }

    void castOfAnotherMonitor()
    {
        QFETCH(QPoint, position);
        QFETCH(bool, accepted);
        const QList<QRect> monitors{QRect(0, 0, 800, 600), QRect(800, 0, 640, 480)};
        Rig rig;
        QVERIFY(rig.ok());
        WarningLog log;
        rig.grabber->setScreenLayout([&](QWindow*) {
            return ClPortalScreenGrabber::Screens{monitors, monitors.at(1)};
        });
        rig.portal->setStreamArea(position, position.x() == 0 ? QSize(800, 600) : QSize(640, 480));
        ClSetting().setValue(QLatin1String(ClPortalScreenGrabber::kTokenKey), QStringLiteral("earlier-token"));
        QSignalSpy messages(rig.cap.get(), &clScreenCapture::sigScreenMessage);
        Answers answers;
        rig.cap->prepareRecording(answers.taker());
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, 1, 10000);
        QVERIFY(!answers.ready);
        QCOMPARE(rig.call("SelectSources").options.value("restore_token").toString(), QStringLiteral("earlier-token"));
        if (accepted) {
            QCOMPARE(messages.count(), 0);
            QVERIFY2(log.has("PipeWire gave no picture"), qPrintable(log.all()));
            return;
        }
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(), kOtherScreen);
        QTRY_VERIFY_WITH_TIMEOUT(rig.closedOne("/session/"), 10000);
        QVERIFY(ClSetting().getValue(QLatin1String(ClPortalScreenGrabber::kTokenKey)).toString().isEmpty());
        rig.cap->prepareRecording(answers.taker());
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, 2, 10000);
        QCOMPARE(rig.portal->count("CreateSession"), 2);
        QVERIFY(!rig.call("SelectSources", 1).options.contains("restore_token"));
    }
};

QTEST_MAIN(TstPortalGrab)
#include "tst_portalgrab.moc"
