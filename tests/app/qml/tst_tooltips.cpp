// The tooltips of the dial and the side menu on a real X screen with a window manager, in the five languages:
// with the pointer at rest on a button, the tooltip names that button, shows whole and inside the screen, lies
// beside the button, within 40 px of its drawn pixels and over none of them, and over none of the menus beside
// the button's window; where a button has no tooltip (the dial's centre, a ring button outside its tooltip area)
// none shows.
//   pxg-x11 --wm -screen 0 WxHx24 -- tst_tooltips
#include "ClHelper.h"
#include "ClTvImage.h"
#include "QmlTestSetup.h"
#include "ShownTip.h"
#include "TextFloor.h"

#include <QApplication>
#include <QCursor>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

void initViewerQmlUnits();

namespace {

// How far a tip may lie from the drawn pixels of its button.
constexpr double kNearPx = 40;

// Every item of the tree that has the property, in the order they are drawn (later ones on top).
void collect(QQuickItem* item, const char* property, QList<QQuickItem*>* out)
{
    if (item->property(property).isValid())
        out->append(item);
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (QQuickItem* child : children)
        collect(child, property, out);
}

bool shownOnScreen(QQuickItem* item)
{
    for (QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0)
            return false;
    }
    return true;
}

QQuickItem* pictureOf(QQuickItem* button)
{
    for (QQuickItem* child : button->childItems()) {
        if (child->inherits("ClTvImage"))
            return child;
    }
    return nullptr;
}

// From the tip to the nearest drawn pixel of the button's picture, in screen pixels; whether it covers one.
struct stNearness
{
    double gap = 1e9;
    bool covers = false;
};

stNearness nearness(QQuickView& view, QQuickItem* picture, const QRect& tip)
{
    stNearness n;
    auto* image = qobject_cast<ClTvImage*>(picture);
    if (!image)
        return n;
    const QPoint origin = view.mapToGlobal(picture->mapToScene(QPointF(0, 0)).toPoint());
    for (int y = 0; y < int(picture->height()); ++y) {
        for (int x = 0; x < int(picture->width()); ++x) {
            if (!image->isButton(x, y))
                continue;
            const QPoint p = origin + QPoint(x, y);
            n.covers = n.covers || tip.contains(p);
            const int dx = std::max({0, tip.left() - p.x(), p.x() - tip.right()});
            const int dy = std::max({0, tip.top() - p.y(), p.y() - tip.bottom()});
            n.gap = std::min(n.gap, std::hypot(dx, dy));
        }
    }
    return n;
}

bool opaqueAt(QQuickItem* button, const QPointF& scene)
{
    QQuickItem* picture = pictureOf(button);
    if (!picture || !shownOnScreen(button))
        return false;
    const QPoint p = picture->mapFromScene(scene).toPoint();
    int opaque = 0;
    QMetaObject::invokeMethod(picture, "isButton", Q_RETURN_ARG(int, opaque), Q_ARG(int, p.x()), Q_ARG(int, p.y()));
    return opaque != 0;
}

// The dial button drawn on top at the scene point: the last one in drawing order with an opaque pixel there.
QQuickItem* topButtonAt(const QList<QQuickItem*>& buttons, const QPointF& scene)
{
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (opaqueAt(*it, scene))
            return *it;
    }
    return nullptr;
}

// A point of the button, as near its tooltip area's centre as may be, where the button is the one on top also a
// few pixels around (so that rounding never tells otherwise); inside its tooltip area (scaled as the dial is) or,
// with inArea false, outside it. A null point when there is none.
QPointF pointOn(const QList<QQuickItem*>& buttons, QQuickItem* button, double scale, bool inArea)
{
    const QRectF area(button->property("tooltipX").toDouble() * scale, button->property("tooltipY").toDouble() * scale,
                      button->property("tooltipW").toDouble() * scale, button->property("tooltipH").toDouble() * scale);
    const QRectF inner = area.adjusted(4, 4, -4, -4);
    const QRectF outer = area.adjusted(-4, -4, 4, 4);
    QQuickItem* picture = pictureOf(button);
    QList<QPointF> candidates;
    for (double y = 4; y < picture->height() - 4; y += 2) {
        for (double x = 4; x < picture->width() - 4; x += 2) {
            if (inArea ? inner.contains(x, y) : !outer.contains(x, y))
                candidates << QPointF(x, y);
        }
    }
    const QPointF centre = area.center();
    std::sort(candidates.begin(), candidates.end(), [&](const QPointF& a, const QPointF& b) {
        return QLineF(a, centre).length() < QLineF(b, centre).length();
    });
    for (const QPointF& p : candidates) {
        bool onTop = true;
        for (const QPointF& d : {QPointF(0, 0), QPointF(-3, 0), QPointF(3, 0), QPointF(0, -3), QPointF(0, 3)})
            onTop = onTop && topButtonAt(buttons, button->mapToScene(p + d)) == button;
        if (onTop)
            return button->mapToScene(p);
    }
    return QPointF();
}

QQuickItem* byProperty(const QList<QQuickItem*>& items, const char* property, const QString& value)
{
    for (QQuickItem* i : items) {
        if (i->property(property).toString() == value)
            return i;
    }
    return nullptr;
}

struct stDialRow
{
    const char* state;
    const char* category;
    const char* source; // the tooltip's source text, or null for none
    bool inArea;
};

// The dial's tooltip areas: the eight ring buttons, the five modes and the two erasers; no tooltip on the centre
// or on a ring button outside its area.
const stDialRow kDialRows[] = {
    {"state_menu_pen_color", "menu_pen", "Pencil", true},
    {"state_menu_pen_color", "menu_marker", "Highlighter", true},
    {"state_menu_pen_color", "menu_eraser", "Eraser", true},
    {"state_menu_pen_color", "menu_hand", "Select", true},
    {"state_menu_pen_color", "menu_undo", "Undo", true},
    {"state_menu_pen_color", "menu_rec", "Recording", true},
    {"state_menu_pen_color", "menu_mode", "Mode Button", true},
    {"state_menu_pen_color", "menu_cap", "Capture screen", true},
    {"state_menu_pen_color", "status_pen_width", nullptr, false},
    {"state_menu_mode", "mode_camera", "Document Camera Mode", true},
    {"state_menu_mode", "mode_pcdraw", "Desktop Draw Mode", true},
    {"state_menu_mode", "mode_wb", "Whiteboard Mode", true},
    {"state_menu_mode", "mode_image", "Teaching Material Import Mode", true},
    {"state_menu_mode", "mode_pc", "Desktop Mode", true},
    {"state_menu_mode", "menu_mode", "Mode Button", true},
    {"state_menu_mode", "menu_mode", nullptr, false},
    {"state_menu_eraser", "eraser_object", "Eraser", true},
    {"state_menu_eraser", "eraser_all", "Clear All", true},
};

struct stSideRow
{
    const char* word;
    const char* source;
};

const stSideRow kSideRows[] = {
    {"exit", "Exit"},
    {"rec", "Recording"},
    {"picture", "Insert image"},
    {"text", "Sticky note"},
    {"capturearea", "Capture selected area"},
    {"cam", "Camera Setting"},
    {"cameraswitch", "Camera Switching"},
};

} // namespace

class TstToolTips : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qmlwarningguard::prepareViewerQml(m_config.path());
        initViewerQmlUnits();
        m_screen = QGuiApplication::primaryScreen()->geometry();
        m_scale = ClHelper::scaleFor(m_screen).x();
        // A resting place for the pointer away from every window of the test.
        m_away = m_screen.center() + QPoint(m_screen.width() / 6, 0);
    }

    void cleanupTestCase() { qmlwarningguard::failOnWarnings(); }

    void dial_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("corner");
        for (const char* lang : {"en", "jp", "zh", "fr", "de"})
            QTest::newRow(lang) << lang << "bottom left";
        // At the screen's top right corner the tips go to the other sides.
        for (const char* lang : {"en", "de"})
            QTest::newRow(qPrintable(QString(lang) + " top right")) << lang << "top right";
    }

    void dial()
    {
        QFETCH(QString, lang);
        QFETCH(QString, corner);
        QTranslator translator;
        QVERIFY(translator.load(":/lang/PixmoorGlint_" + lang));
        QCoreApplication::installTranslator(&translator);
        // The menus beside the dial at rest, as the viewer places them: the side menu at the left edge, the bottom
        // menu along the bottom edge; the dial right of the one and above the other. A tip covers neither.
        std::vector<std::unique_ptr<QQuickView>> menus;
        if (corner == "bottom left") {
            menus.push_back(showView("qrc:qml/SideMenu.qml", [&](QQuickView& v) {
                QMetaObject::invokeMethod(v.rootObject(), "slotScreenInfo", Q_ARG(QVariant, m_screen));
                v.resize(v.rootObject()->size().toSize());
                // As the viewer's menus: they never take the focus.
                v.setFlags(v.flags() | Qt::WindowDoesNotAcceptFocus);
                return m_screen.topLeft();
            }));
            menus.push_back(showView("qrc:qml/BottomMenu.qml", [&](QQuickView& v) {
                QMetaObject::invokeMethod(v.rootObject(), "slotScreenInfo", Q_ARG(QVariant, m_screen));
                v.resize(v.rootObject()->size().toSize());
                v.setFlags(v.flags() | Qt::WindowDoesNotAcceptFocus);
                return QPoint(int(m_screen.x() + m_screen.height() / 15.0 + 15), m_screen.bottom() + 1 - v.height());
            }));
            for (const auto& menu : menus)
                QVERIFY(menu);
        }
        m_neighbours.clear();
        for (const auto& menu : menus)
            m_neighbours << menu->geometry();
        auto view = showView("qrc:qml/DialMenu.qml", [&](QQuickView& v) {
            const int side = v.width();
            if (corner == "top right")
                return QPoint(m_screen.right() + 1 - side, m_screen.top());
            QPoint at(m_screen.left() + int(100 * m_scale), m_screen.bottom() + 1 - side - int(100 * m_scale));
            if (!menus.empty()) {
                at.setX(std::max(at.x(), menus.front()->geometry().right() + 1));
                at.setY(std::min(at.y(), menus.back()->y() - side));
            }
            return at;
        });
        QVERIFY(view);
        QObject* root = view->rootObject();
        QList<QQuickItem*> buttons;
        collect(view->rootObject(), "tooltip_text", &buttons);
        QVERIFY(buttons.size() > 40);
        for (const stDialRow& row : kDialRows) {
            const QString what = QStringLiteral("%1 %2 %3 %4")
                                     .arg(lang, row.state, row.category, row.inArea ? "" : "(outside its area)");
            if (root->property("state").toString() != QLatin1String(row.state)) {
                restPointer(*view);
                root->setProperty("state", QString::fromLatin1(row.state));
                QTRY_COMPARE(root->property("cheangedState").toString(), QString());
            }
            QQuickItem* button = byProperty(buttons, "category", row.category);
            QVERIFY2(button, qPrintable(what));
            // The ring buttons' pictures stay put; the status button's tooltip area is empty: take its centre.
            QPointF scene = row.source || !QByteArray(row.category).startsWith("status")
                ? pointOn(buttons, button, m_scale, row.inArea)
                : button->mapToScene(QPointF(pictureOf(button)->width() / 2, pictureOf(button)->height() / 2));
            QVERIFY2(!scene.isNull(), qPrintable("no point on " + what));
            // The record and undo tips, low on the dial near the bottom menu, are kept as pictures for a look.
            const QByteArray category(row.category);
            m_shot = row.inArea
                    && (category == "menu_rec" || category == "menu_undo" || category == "menu_mode"
                        || category == "mode_camera")
                ? QStringLiteral("tip-%1x%2-%3-%4-%5.png")
                      .arg(m_screen.width())
                      .arg(m_screen.height())
                      .arg(lang, QString(corner).replace(' ', '-'), QString::fromLatin1(row.category))
                : QString();
            checkTip(*view, scene, row.source ? QCoreApplication::translate("DialMenu", row.source) : QString(), what,
                     pictureOf(button));
            m_shot.clear();
            if (QTest::currentTestFailed())
                break;
        }
        restPointer(*view);
        m_neighbours.clear();
        QCoreApplication::removeTranslator(&translator);
    }

    void sideMenu_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("right");
        for (const char* lang : {"en", "jp", "zh", "fr", "de"})
            QTest::newRow(lang) << lang << false;
        for (const char* lang : {"en", "de"})
            QTest::newRow(qPrintable(QString(lang) + " right edge")) << lang << true;
    }

    void sideMenu()
    {
        QFETCH(QString, lang);
        QFETCH(bool, right);
        QTranslator translator;
        QVERIFY(translator.load(":/lang/PixmoorGlint_" + lang));
        QCoreApplication::installTranslator(&translator);
        m_bOneLineCjk = true;
        auto view = showView("qrc:qml/SideMenu.qml", [&](QQuickView& v) {
            QMetaObject::invokeMethod(v.rootObject(), "slotScreenInfo", Q_ARG(QVariant, m_screen));
            QMetaObject::invokeMethod(v.rootObject(), "slotSetVisibleCameraSet", Q_ARG(QVariant, true));
            QMetaObject::invokeMethod(v.rootObject(), "slotSetVisibleCameraSelect", Q_ARG(QVariant, true));
            v.resize(v.rootObject()->size().toSize());
            return right ? QPoint(m_screen.right() + 1 - v.width(), m_screen.top()) : m_screen.topLeft();
        });
        QVERIFY(view);
        QList<QQuickItem*> buttons;
        collect(view->rootObject(), "btn_name", &buttons);
        for (const stSideRow& row : kSideRows) {
            QQuickItem* button = byProperty(buttons, "btn_name", row.word);
            QVERIFY2(button && shownOnScreen(button), row.word);
            const QPointF scene = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
            const QByteArray word(row.word);
            m_shot = word == "rec" || word == "cam" ? QStringLiteral("tip-%1x%2-%3-side%4-%5.png")
                                                          .arg(m_screen.width())
                                                          .arg(m_screen.height())
                                                          .arg(lang, right ? "-right" : "", word)
                                                    : QString();
            checkTip(*view, scene, QCoreApplication::translate("SideMenu", row.source), lang + ' ' + row.word,
                     pictureOf(button));
            m_shot.clear();
            if (QTest::currentTestFailed())
                break;
        }
        m_bOneLineCjk = false;
        restPointer(*view);
        QCoreApplication::removeTranslator(&translator);
    }

private:
    template <typename Place>
    std::unique_ptr<QQuickView> showView(const char* unit, Place place)
    {
        auto view = std::make_unique<QQuickView>();
        view->setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        view->setColor(Qt::transparent);
        view->setResizeMode(QQuickView::SizeViewToRootObject);
        view->setSource(QUrl(QString::fromLatin1(unit)));
        if (view->status() != QQuickView::Ready || !view->rootObject())
            return nullptr;
        view->setPosition(place(*view));
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get(), 20000))
            return nullptr;
        // The pictures are hit-tested as painted: wait for the first frame.
        QSignalSpy swapped(view.get(), &QQuickWindow::frameSwapped);
        view->update();
        if (swapped.isEmpty() && !swapped.wait(10000))
            return nullptr;
        return view;
    }

    // Moves the pointer off every window and waits until no tooltip shows.
    void restPointer(QQuickView& view)
    {
        QCursor::setPos(m_away);
        QTRY_VERIFY_WITH_TIMEOUT(!shownTip(view), 10000);
    }

    void checkTip(QQuickView& view, const QPointF& scene, const QString& expected, const QString& what,
                  QQuickItem* picture)
    {
        restPointer(view);
        const QPoint global = view.mapToGlobal(scene.toPoint());
        QCursor::setPos(global);
        if (expected.isEmpty()) {
            // Twice the tooltip's delay, once the pointer has arrived.
            QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), global, 10000);
            QTest::qWait(1600);
            const auto tip = shownTip(view);
            QVERIFY2(!tip, qPrintable(what + ": a tooltip shows: " + (tip ? tip->text : QString())));
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(shownTip(view).has_value(), qPrintable(what + ": no tooltip"), 10000);
        const stTip tip = *shownTip(view);
        const QString where = QStringLiteral("%1: \"%2\" at %3,%4 %5x%6 (window %7,%8 %9x%10)")
                                  .arg(what, tip.text)
                                  .arg(tip.rect.x())
                                  .arg(tip.rect.y())
                                  .arg(tip.rect.width())
                                  .arg(tip.rect.height())
                                  .arg(view.x())
                                  .arg(view.y())
                                  .arg(view.width())
                                  .arg(view.height());
        QVERIFY2(tip.text == expected, qPrintable(where + ", expected \"" + expected + '"'));
        QVERIFY2(tip.shown == tip.rect, qPrintable(where + ": cut off"));
        QVERIFY2(m_screen.contains(tip.rect), qPrintable(where + ": outside the screen"));
        // Beside the button it names: near its drawn pixels and over none of them.
        const stNearness near = nearness(view, picture, tip.rect);
        QVERIFY2(near.gap <= kNearPx, qPrintable(where + QStringLiteral(": %1 px from its button").arg(near.gap)));
        QVERIFY2(!near.covers, qPrintable(where + ": over its button"));
        if (!m_shot.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(PXG_SHOT_DIR "/") + m_shot);
        for (const QRect& menu : qAsConst(m_neighbours))
            QVERIFY2(!tip.rect.intersects(menu), qPrintable(where + ": over the menu at " + rectText(menu)));
        // Never smaller than the text floor, and a short Japanese or Chinese tip on one line.
        const int pixels = QFontInfo(tipFont()).pixelSize();
        QVERIFY2(pixels >= kTextFloorPx, qPrintable(where + QStringLiteral(": text of %1 px").arg(pixels)));
        const bool bCjk =
            tip.text.contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]")));
        if (m_bOneLineCjk && bCjk && QString(tip.text).remove('\n').size() <= 5)
            QVERIFY2(!tip.text.contains('\n'), qPrintable(where + ": broken over lines"));
    }

    static QFont tipFont()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowType() == Qt::ToolTip)
                return w->font();
        }
        return QFont();
    }

    static QString rectText(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    QList<QRect> m_neighbours;
    QString m_shot; // the file name of a picture of the screen with the next tip, or none
    // The side menu's short Japanese and Chinese tips read on one line (the dial's erase-all keeps its two).
    bool m_bOneLineCjk = false;

    QTemporaryDir m_config;
    QRect m_screen;
    double m_scale = 1;
    QPoint m_away;
};

QTEST_MAIN(TstToolTips)
#include "tst_tooltips.moc"
