// Pictures of the drawing view for a look by eye: whiteboard mode with strokes, a marker, a sticky note and an
// inserted picture; the mask tool; and the content browser over a folder of captures: one chosen, then a click
// beside the tiles, three compared, two marked for deletion.
// Run: tests/fixtures/x11/pxg-x11 -- pxg-drawing-shot <folder>   (TAVO_OVS_ROOT=<build>/ovsroot)
#include "ClScreenGrabber.h"
#include "SettingsSandbox.h"
#include "StandIns.h"
#include "TvDrawingView.h"

#include "ClSetting.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlContext>
#include <QQuickItem>
#include <QScreen>
#include <QTemporaryDir>
#include <QtWebEngine>

namespace {

// Spins the event loop in slices of up to 20 ms until the time has passed, so timers, QML loading
// and the web page keep running while waiting.
void wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Writes a 640x480 solid picture with a centred white 48-pixel label; QImage::save picks the
// format from the path's suffix.
void picture(const QString& path, QColor colour, const QString& label)
{
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(colour);
    QPainter p(&img);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(48);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, label);
    p.end();
    img.save(path);
}

// Calls the browser item's runJavaScript with only the script, so no result comes back.
void js(QQuickItem* browser, const QString& script)
{
    QMetaObject::invokeMethod(browser, "runJavaScript", Q_ARG(QString, script));
}

// Invokes a QML function on the root item with one or two QVariant arguments; with `two` false
// only `a` is passed.
void command(QQuickItem* root, const char* slot, const QString& a, const QString& b = QString(), bool two = true)
{
    if (two)
        QMetaObject::invokeMethod(root, slot, Q_ARG(QVariant, a), Q_ARG(QVariant, b));
    else
        QMetaObject::invokeMethod(root, slot, Q_ARG(QVariant, a));
}

// Builds a self-running script that dispatches pointerdown at the first point, pointermove at each
// later one and pointerup at the last; with one point it is a tap at that spot.
QString strokeScript(const QList<QPoint>& pts)
{
    QStringList list;
    for (const QPoint& p : pts)
        list << QString("[%1,%2]").arg(p.x()).arg(p.y());
    return QString("(function(){ var p=[%1]; function ev(t,x,y){ window.dispatchEvent(new PointerEvent(t,"
                   "{clientX:x,clientY:y,button:0,buttons:1,pointerId:1,isPrimary:true})); }"
                   " ev('pointerdown',p[0][0],p[0][1]); for (var i=1;i<p.length;++i) ev('pointermove',p[i][0],p[i][1]);"
                   " ev('pointerup',p[p.length-1][0],p[p.length-1][1]); })()")
        .arg(list.join(','));
}

// Points every 8 pixels with a sine offset; for len 700 x runs 0, 8, … 696, giving 88 points.
QList<QPoint> wave(int x0, int y0, int len, int amp)
{
    QList<QPoint> pts;
    for (int x = 0; x <= len; x += 8)
        pts << QPoint(x0 + x, y0 + int(amp * std::sin(x / 60.0)));
    return pts;
}

} // namespace

int main(int argc, char** argv)
{
    // Both this attribute and QtWebEngine::initialize must come before the QApplication is
    // constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // HOME and the settings are pointed into a temporary folder, so everything this run writes is
    // removed when it exits.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    useSettingsSandbox(home.path() + "/config");
    const QString rec = home.path() + "/TAVO Orvane Suite/rec";
    QDir().mkpath(rec);
    const QColor colours[] = {QColor(46, 125, 50), QColor(21, 101, 192), QColor(198, 40, 40), QColor(106, 27, 154),
                              QColor(239, 108, 0), QColor(0, 131, 143),  QColor(69, 90, 100)};
    // Names run from 2026121009 + 1000 up to + 1042 in steps of 7; capture i+1 is 1000 + 7i, so
    // index 2 is 091014.
    for (int i = 0; i < 7; ++i)
        picture(QString("%1/2026121009%2.jpg").arg(rec).arg(1000 + i * 7), colours[i],
                QString("Capture %1").arg(i + 1));
    // The temporary QFile creates an empty file and closes it at once.
    QFile(rec + "/20261210094500.avi").open(QIODevice::WriteOnly);
    // Names that URL syntax could cut: their tiles show their own pictures.
    picture(rec + "/holiday%20photo.jpg", QColor(200, 120, 0), "holiday%20photo");
    picture(rec + "/movie.avi.jpg", QColor(90, 60, 160), "movie.avi.jpg"); // a picture: the capture mark
    picture(rec + "/hash #1 ?%41 日本.jpg", QColor(0, 140, 140), "hash #1 ?%41");

    registerViewerQml();

    FakeSelector selector;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    TvDrawingView view;
    view.setFlags(Qt::FramelessWindowHint | Qt::Window);
    view.setColor(Qt::transparent);
    // Set before setSource so main.qml can reach selectorWidget while it loads.
    view.rootContext()->setContextProperty("selectorWidget", &selector);
    view.setSource(QUrl("qrc:/qml/main.qml"));
    view.setGeometry(screen);
    view.slotScreenInfo(screen);
    view.show();
    QQuickItem* root = view.rootObject();
    if (!root)
        return 1;
    // The screen geometry goes to the QML root too, not only to the view.
    QMetaObject::invokeMethod(root, "slotScreenInfo", Q_ARG(QVariant, QVariant(screen)));
    auto* browser = root->findChild<QQuickItem*>("browser");
    QElapsedTimer t;
    t.start();
    // Waits for the page to finish loading; exits with 2 after 30 s, as with 1 when main.qml gave
    // no root.
    while (browser->property("loading").toBool() || browser->property("loadProgress").toInt() < 100) {
        if (t.elapsed() > 30000)
            return 2;
        wait(50);
    }
    wait(500);

    // Colour and width are set before each stroke, and apply to the strokes that follow.
    command(root, "slotReqSendCmd", "pen", "blue");
    command(root, "slotReqSendCmd", "pen", "3");
    js(browser, strokeScript(wave(200, 250, 700, 60)));
    command(root, "slotReqSendCmd", "pen", "red");
    command(root, "slotReqSendCmd", "pen", "5");
    js(browser, strokeScript({QPoint(260, 520), QPoint(420, 700), QPoint(760, 380)}));
    command(root, "slotReqSendCmd", "marker", "yellow");
    command(root, "slotReqSendCmd", "marker", "4");
    js(browser, strokeScript({QPoint(1000, 250), QPoint(1600, 250)}));
    command(root, "slotReqSendCmd", "pen", "black");
    command(root, "slotReqSendCmd", "pen", "2");
    js(browser, strokeScript(wave(1000, 250, 600, 12)));
    picture(home.path() + "/inserted.png", QColor(0, 121, 107), "Inserted picture");
    command(root, "slotInsertImage", "file://" + home.path() + "/inserted.png", QString(), false);
    // Text tool first; the single-point tap places the note, and the script then fills its
    // textarea and blurs it.
    command(root, "slotReqSideCmd", "text", QString(), false);
    js(browser, strokeScript({QPoint(1150, 700)}));
    js(browser,
       "(function(){ var n=document.querySelector('textarea.note'); n.value='Homework:\\npage 12, 1-4'; n.blur(); "
       "})()");
    command(root, "slotReqSendCmd", "hand", "");
    wait(1500);
    ClScreenGrabber grabber;
    grabber.grab(&view, 0, 0, 0, screen.width(), screen.height()).save(out + "/drawing-whiteboard.png");

    // The same mask command is sent again after the shot, before the player is shown.
    command(root, "slotReqBottomCmd", "mask", QString(), false);
    wait(500);
    grabber.grab(&view, 0, 0, 0, screen.width(), screen.height()).save(out + "/drawing-mask.png");
    command(root, "slotReqBottomCmd", "mask", QString(), false);

    // The player of recordings with its panel, at 2x (no file: the white page).
    root->findChild<QObject*>("player")->setProperty("visible", true);
    QMetaObject::invokeMethod(root, "sigReqSendCmd", Q_ARG(QVariant, QString("playbackrate1")));
    wait(500);
    grabber.grab(&view, 0, 0, 0, screen.width(), screen.height()).save(out + "/drawing-player.png");

    command(root, "slotReqSendCmd", "mode", "image");
    wait(1500);
    grabber.grab(&view, 0, 0, 0, screen.width(), screen.height()).save(out + "/contents-browse.png");
    auto* contents = root->findChild<QObject*>("contentsItem");
    // A capture chosen (faded, its OK button), then a click beside the tiles: drawn whole, still chosen.
    QMetaObject::invokeMethod(contents, "clickFile",
                              Q_ARG(QVariant, QUrl::fromLocalFile(rec).toString() + "/20261210091014.jpg"));
    wait(500);
    grabber.grab(&view, 0, 0, 0, screen.width(), screen.height()).save(out + "/contents-chosen.png");
    auto* contentsWindow = qobject_cast<QWindow*>(contents);
    // Half the screen across and 20 px down, away from the tiles; the press carries the left
    // button and the release none.
    const QPointF beside(screen.width() / 2, 20);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, beside, beside, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(contentsWindow, &click);
    }
    wait(500);
    grabber.grab(&view, 0, 0, 0, screen.width(), screen.height()).save(out + "/contents-chosen-whole.png");
    // Three captures compared, then two marked for deletion: the marks as a click leaves them.
    const auto mark = [&](const QString& mode, const QList<int>& captures) {
        QMetaObject::invokeMethod(contents, "sigReqSendCmd", Q_ARG(QVariant, mode));
        wait(800);
        for (int i : captures) {
            const QString url = QUrl::fromLocalFile(rec).toString() + QString("/2026121009%1.jpg").arg(1000 + i * 7);
            QMetaObject::invokeMethod(contents, "clickFile", Q_ARG(QVariant, url));
        }
        wait(800);
    };
    // Indexes 6, 3 and 5 are files 1042, 1021 and 1035.
    mark("compareMode", {6, 3, 5});
    grabber.grab(&view, 0, 0, 0, screen.width(), screen.height()).save(out + "/contents-compare.png");
    // "return" is sent to the contents item before delete mode is entered.
    QMetaObject::invokeMethod(contents, "sigReqSendCmd", Q_ARG(QVariant, QString("return")));
    // Indexes 4 and 1 are files 1028 and 1007.
    mark("deleteMode", {4, 1});
    grabber.grab(&view, 0, 0, 0, screen.width(), screen.height()).save(out + "/contents-delete.png");
    // Exits without app.exec; the event loop only ever ran inside wait.
    return 0;
}
