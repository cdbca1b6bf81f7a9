// The Wayland grabber's parts that need no desktop: PipeWire frame formats to pictures, the cut of a screen
// picture, and a session bus without any portal (captures fail with a log line and write nothing).
#include "ClComponentRec.h"
#include "ClH264Encoder.h"
#include "ClPipeWireStream.h"
#include "ClPortalScreenGrabber.h"
#include "ClPowerNotifier.h"
#include "ClSetting.h"
#include "RecCheck.h"
#include "TvCmd.h"
#include "ScreenHub.h"
#include "clScreenCapture.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <spa/param/video/raw.h>

namespace {

// One 2x2 frame in a format's byte order, rows padded to 12 bytes: red, green / blue, white.
QByteArray frameBytes(const char* order)
{
    const QColor colours[4] = {QColor(200, 10, 20), QColor(30, 180, 40), QColor(50, 60, 220), QColor(250, 250, 250)};
    QByteArray out(24, char(0x5a));
    for (int i = 0; i < 4; ++i) {
        char* p = out.data() + (i / 2) * 12 + (i % 2) * 4;
        for (int c = 0; c < 4; ++c) {
            switch (order[c]) {
            case 'R': p[c] = char(colours[i].red()); break;
            case 'G': p[c] = char(colours[i].green()); break;
            case 'B': p[c] = char(colours[i].blue()); break;
            default: p[c] = char(order[c] == 'A' ? 0x80 : 0x00); break;
            }
        }
    }
    return out;
}

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && (text.startsWith("Screen cast:") || text.startsWith("Screen capture:")
                                    || text.startsWith("Recording:")))
        g_warnings << text;
    else
        g_previous(type, context, text);
}


} // namespace

class TstPortalGrab : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
        ClSettingSetting::getInstance()->m_qstrOrganization = QStringLiteral("TAVO");
        ClSettingSetting::getInstance()->m_qstrApplication = QStringLiteral("TAVO Orvane Suite");
        ClSetting().setValue(QStringLiteral("env/RecPath"), m_dir.filePath("content"));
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

    void cutOfScreen_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("asked");
        QTest::addColumn<QColor>("centre"); // at a quarter of the width
        // The frame: left half red, right half blue.
        QTest::newRow("whole, same size") << QSize(400, 200) << QSize(400, 200) << QRect(0, 0, 400, 200) << QColor(Qt::red);
        QTest::newRow("right half") << QSize(400, 200) << QSize(400, 200) << QRect(200, 0, 200, 200) << QColor(Qt::blue);
        QTest::newRow("output at twice the screen") << QSize(800, 400) << QSize(400, 200) << QRect(250, 50, 100, 100)
                                                    << QColor(Qt::blue);
        QTest::newRow("screen unknown") << QSize(400, 200) << QSize() << QRect(0, 0, 100, 100) << QColor(Qt::red);
    }

    void cutOfScreen()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, screen);
        QFETCH(QRect, asked);
        QFETCH(QColor, centre);
        QImage full(frame, QImage::Format_RGB32);
        full.fill(Qt::red);
        QPainter(&full).fillRect(frame.width() / 2, 0, frame.width() / 2, frame.height(), Qt::blue);
        const QImage picture = ClPortalScreenGrabber::cut(full, screen, asked.x(), asked.y(), asked.width(),
                                                          asked.height()).toImage();
        QCOMPARE(picture.size(), asked.size());
        QCOMPARE(picture.pixelColor(asked.width() / 4, asked.height() / 2), centre);
    }

    void cutOutsideIsNull()
    {
        QImage full(100, 100, QImage::Format_RGB32);
        full.fill(Qt::red);
        QVERIFY(ClPortalScreenGrabber::cut(full, QSize(100, 100), 200, 200, 10, 10).isNull());
        QVERIFY(ClPortalScreenGrabber::cut(QImage(), QSize(100, 100), 0, 0, 10, 10).isNull());
        QVERIFY(ClPortalScreenGrabber::cut(full, QSize(100, 100), 0, 0, 0, 10).isNull());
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

    // No portal on the bus: captures and frames fail with a log line that says so, once for the run (no
    // question is repeated), no capture file is written, and a recording fails to start and leaves no file (never
    // a black one).
    void noPortal()
    {
        QProcess bus;
        bus.start(QStringLiteral("dbus-daemon"),
                  {"--session", "--nofork", "--nopidfile", "--print-address=1", "--address=unix:dir=" + m_dir.path()});
        if (!bus.waitForStarted())
            QSKIP("dbus-daemon is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine(), 10000);
        const QString address = QString::fromUtf8(bus.readLine()).trimmed();
        g_warnings.clear();
        g_previous = qInstallMessageHandler(keepWarnings);
        {
            QDBusConnection conn = QDBusConnection::connectToBus(address, QStringLiteral("noportal"));
            QVERIFY(conn.isConnected());
            clScreenCapture cap(nullptr);
            cap.setGrabber(std::make_unique<ClPortalScreenGrabber>(conn));
            cap.slotScreen(QRect(0, 0, 640, 480));
            cap.capture(0);
            cap.capture(0);
            QVERIFY(!cap.screenRefused());
            QVERIFY(cap.getScreenCapture(0).isNull());
            QVERIFY(cap.getScreenCapture(0).isNull());
            QVERIFY(cap.screenRefused());
            QCOMPARE(cap.slotPcViewCapture(), QString());
            const QDir rec(m_dir.filePath("content/TAVO Orvane Suite/rec"));
            QCOMPARE(rec.entryList(QDir::Files), QStringList());

            ClPowerNotifier power;
            ScreenHub hub(&cap);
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
        }
        qInstallMessageHandler(g_previous);
        QDBusConnection::disconnectFromBus(QStringLiteral("noportal"));
        bus.terminate();
        QVERIFY(bus.waitForFinished(10000));
        QCOMPARE(g_warnings.size(), 3);
        QVERIFY2(g_warnings.at(0).startsWith("Screen capture: no xdg-desktop-portal Screenshot"), qPrintable(g_warnings.at(0)));
        QVERIFY2(g_warnings.at(1).contains("no xdg-desktop-portal ScreenCast"), qPrintable(g_warnings.at(1)));
        QVERIFY2(g_warnings.at(2).startsWith("Recording: the screen cannot be grabbed"), qPrintable(g_warnings.at(2)));
    }
};

QTEST_MAIN(TstPortalGrab)
#include "tst_portalgrab.moc"
