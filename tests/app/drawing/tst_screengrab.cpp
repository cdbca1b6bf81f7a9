// Real grabs of an X server's screen (run on Xvfb): a window of a known colour over the black root, and a
// grab right after hiding a window under a compositor.
#include "SettingsSandbox.h"
#include "clScreenCapture.h"

#include "ClSetting.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRasterWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A window that is one solid colour everywhere. Its flags keep it frameless, on top, and outside
// the window manager, so its pixels sit exactly at the geometry it is given.
class SolidWindow : public QRasterWindow
{
public:
    explicit SolidWindow(QColor colour) : m_colour(colour)
    {
        setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
    }

protected:
    // Fills the whole window from (0,0) to its size, so every pixel of the window has m_colour.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), m_colour); }

private:
    QColor m_colour;
};

// True when each channel differs by at most slack, because JPEG shifts colours. For example,
// (40,160,90) against (52,150,100) differs by 12, 10 and 10, so it is near at the default 24.
bool near(QColor a, QColor b, int slack = 24)
{
    return qAbs(a.red() - b.red()) <= slack && qAbs(a.green() - b.green()) <= slack
        && qAbs(a.blue() - b.blue()) <= slack;
}

} // namespace

class TstScreenGrab : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // Only the X11 platform plugin grabs an X server's screen, so other platforms skip the
        // whole case.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run under tests/fixtures/x11/pxg-x11)");
        // The capture lands under HOME, which is where wholeScreenToJpeg looks for the file.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        useSettingsSandbox(m_config.path());
    }

    void wholeScreenToJpeg()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QColor colour(40, 160, 90);
        SolidWindow window(colour);
        window.setGeometry(200, 150, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Gives the window time to be drawn after it is exposed, before the grab.
        QTest::qWait(200);
        // Only the screen and clock are set, so the capture goes through the object's own grabber
        // rather than a fake.
        clScreenCapture cap(nullptr);
        cap.slotScreen(screen);
        cap.setClock([] { return QDateTime(QDate(2026, 12, 10), QTime(20, 15, 30)); });
        cap.capture(0);
        const QString path = m_home.path() + "/TAVO Orvane Suite/rec/20261210201530.jpg";
        const QImage saved(path);
        QCOMPARE(saved.size(), screen.size());
        // (400,300) lies inside the window at 200..599 by 150..449; (100,100) lies outside it, on
        // the root.
        QVERIFY2(near(saved.pixelColor(400, 300), colour), qPrintable(saved.pixelColor(400, 300).name()));
        QVERIFY2(near(saved.pixelColor(100, 100), Qt::black), qPrintable(saved.pixelColor(100, 100).name()));
        QVERIFY2(near(saved.pixelColor(screen.width() - 20, screen.height() - 20), Qt::black),
                 "the root of Xvfb -br is black");
    }

    // The scroll tool hides the menus and grabs at once: the grab must not show them.
    void grabAfterHideUnderACompositor()
    {
        const QString compositor = QStandardPaths::findExecutable("xcompmgr");
        if (compositor.isEmpty())
            QSKIP("xcompmgr is not installed");
        QProcess xcompmgr;
        xcompmgr.start(compositor, QStringList());
        QVERIFY(xcompmgr.waitForStarted());
        // Lets the compositor take over the screen before any window is shown.
        QTest::qWait(300);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        clScreenCapture cap(nullptr);
        cap.slotScreen(screen);
        int shown = 0;
        // Five rounds; shown counts the rounds whose grab still held the hidden menu.
        for (int round = 0; round < 5; ++round) {
            SolidWindow menu(Qt::red);
            menu.setGeometry(300, 300, 600, 400);
            menu.show();
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            QTest::qWait(300);
            // (600,500) lies inside the menu at 300..899 by 300..699. The live grab must show red
            // first, so a later absence comes from the hide.
            QVERIFY(near(cap.getScreenCapture(0).toImage().pixelColor(600, 500), Qt::red));
            menu.hide();
            // Grabbed straight after hide() with no event processing in between.
            const QString path = cap.slotPcViewCapture();
            QVERIFY(!path.isEmpty());
            // The wider slack of 60 also counts a half-faded menu as shown.
            if (near(QImage(path).pixelColor(600, 500), Qt::red, 60))
                ++shown;
        }
        xcompmgr.terminate();
        // Waits up to 3 s so the compositor has ended before the next test.
        xcompmgr.waitForFinished(3000);
        QCOMPARE(shown, 0);
    }
};

QTEST_MAIN(TstScreenGrab)
#include "tst_screengrab.moc"
