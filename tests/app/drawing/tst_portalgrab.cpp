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
#include <QtTest>

#include <spa/param/video/raw.h>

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

const QString kRefused = QStringLiteral("Sharing the screen was refused, so it cannot be captured or recorded.");
const QString kNoAnswer =
    QStringLiteral("The desktop did not answer the request to share the screen. Please try again.");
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
        ClComponentRec recorder(nullptr, &power);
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
    // portal takes its time over each step, and while PipeWire's first frame is awaited.
    void nothingWaitsOnTheGuiThread()
    {
        constexpr int kSlowMs = 2500;
        ClPortalScreenGrabber::Timeouts timeouts = shortTimeouts();
        timeouts.askMs = 10000;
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
        QTRY_COMPARE_WITH_TIMEOUT(captures().size(), 1, 15000);

        Answers answers;
        call.restart();
        rig.cap->prepareRecording(answers.taker());
        const qint64 prepareCall = call.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, 1, 20000);
        tick.stop();
        QVERIFY2(captureCall < kSlowMs / 2, qPrintable(QString::number(captureCall)));
        QVERIFY2(prepareCall < kSlowMs / 2, qPrintable(QString::number(prepareCall)));
        QVERIFY2(longestGap < kSlowMs / 2, qPrintable(QString::number(longestGap)));
        QCOMPARE(rig.portal->count("Start"), 1);
    }

    // A recording's start that is ended while the user is asked withdraws the question (the request and the
    // session are closed) and never answers; two waits share one question, withdrawn only when both have gone.
    void startEndedWhileAsked()
    {
        Rig rig;
        QVERIFY(rig.ok());
        rig.portal->setAnswer("Start", -1);
        Answers answers;
        rig.cap->prepareRecording(answers.taker());
        QTRY_COMPARE_WITH_TIMEOUT(rig.portal->count("Start"), 1, 10000);
        rig.cap->endRecordingFrames();
        QTRY_VERIFY_WITH_TIMEOUT(rig.closedOne("/request/") && rig.closedOne("/session/"), 10000);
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
        QTRY_VERIFY_WITH_TIMEOUT(rig.closedOne("/request/"), 10000);
        QCOMPARE(first + second, 0);
        QVERIFY(rig.grabber->refused());
    }

    // Only the user's "no" holds for the run: a question the portal leaves unanswered is withdrawn and asked
    // again next time, and so is one the portal ended; the teacher is told of a refusal and of a time-out.
    void timeOutIsNoRefusal_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("response");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("screenshot, no answer") << "Screenshot" << -1 << kNoAnswer << true;
        QTest::newRow("screenshot, refused") << "Screenshot" << 1 << kRefused << false;
        QTest::newRow("screenshot, ended") << "Screenshot" << 2 << QString() << true;
        QTest::newRow("cast, no answer") << "Start" << -1 << kNoAnswer << true;
        QTest::newRow("cast, refused") << "Start" << 1 << kRefused << false;
        QTest::newRow("cast, ended") << "Start" << 2 << QString() << true;
        QTest::newRow("cast sources, no answer") << "SelectSources" << -1 << kNoAnswer << true;
    }

    void timeOutIsNoRefusal()
    {
        QFETCH(QString, member);
        QFETCH(int, response);
        QFETCH(QString, message);
        QFETCH(bool, askedAgain);
        ClPortalScreenGrabber::Timeouts timeouts = shortTimeouts();
        timeouts.askMs = 3000;
        Rig rig(timeouts);
        QVERIFY(rig.ok());
        WarningLog log;
        rig.portal->setAnswer(member, response);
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
        QTRY_VERIFY_WITH_TIMEOUT(!g_warnings.isEmpty(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(answers.count, shot ? 0 : 1, 10000);
        QVERIFY(!answers.ready);
        QCOMPARE(messages.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(messages.first().first().toString(), message);
        // A question left unanswered is withdrawn (the Close reaches the portal after the warning).
        if (response < 0)
            QTRY_VERIFY_WITH_TIMEOUT(rig.closedOne("/request/"), 10000);
        else
            QVERIFY(!rig.closedOne("/request/"));

        const QString asked = shot ? QStringLiteral("Screenshot") : QStringLiteral("CreateSession");
        QCOMPARE(rig.portal->count(asked), 1);
        attempt();
        if (askedAgain) {
            QTRY_COMPARE_WITH_TIMEOUT(rig.portal->count(asked), 2, 10000);
        } else {
            // Told again, without a question.
            QCOMPARE(messages.count(), 2);
            QCOMPARE(messages.last().first().toString(), kRefused);
            QCOMPARE(rig.portal->count(asked), 1);
            QVERIFY(rig.grabber->refused());
        }
        QCOMPARE(captures(), QStringList());
    }

    // The portal's file was made for this request: it goes once it is read, wherever it lies. A uri that is no
    // local file, or a file that is not a picture, is a failure (such a file is left alone).
    // clang-format off
    void handedOverFile_data()
    {
        QTest::addColumn<QString>("where"); // under HOME, or an absolute path
        QTest::addColumn<QString>("uri");   // empty: the file's own
        QTest::addColumn<QString>("kind");  // "picture", "text", "pipe"
        QTest::addColumn<bool>("captured");
        QTest::newRow("Pictures folder") << "Pictures/Screenshot.png" << QString() << "picture" << true;
        QTest::newRow("home folder") << "Screenshot-1.png" << QString() << "picture" << true;
        QTest::newRow("temporary folder") << "/tmp" << QString() << "picture" << true;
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
        if (kind == QLatin1String("picture")) {
            rig.portal->setScreenshot(path, solid(QSize(640, 480), QColor(30, 160, 60)));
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
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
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
