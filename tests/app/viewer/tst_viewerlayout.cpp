// The whole viewer on a private X server of one screen size (the test runs once per size): in each arrangement
// a teacher meets (menus at the left and at the right, dial and whiteboard bar open, recording settings and their
// lists, camera panels, PC mode) every window lies inside the screen, every picture a menu shows lies inside the
// part of its window that is drawn (the window's mask), and no two menus share a pixel. A screenshot of each
// arrangement is written for a look.
#include "ClDialParts.h"
#include "ClSetting.h"
#include "HubFakes.h"
#include "OVS_Application.h"
#include "TvDialView.h"
#include "TvDrawingView.h"
#include "TvRecSettingView.h"
#include "ViewerResources.h"
#include "ViewerSteps.h"
#include "ViewerTestMain.h"
#include "X11Stacking.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <QtWebEngine>

namespace {

using Kind = AbsDialParts::eWindow;

struct Named
{
    const char* name;
    Kind kind;
};

// Every window of the hub but the full-screen drawing window.
const Named kMenus[] = {
    {"side menu", AbsDialParts::eWIN_SIDE_MENU},
    {"bottom menu", AbsDialParts::eWIN_BOTTOM_MENU},
    {"whiteboard bar", AbsDialParts::eWIN_WB_BAR},
    {"slide-show buttons", AbsDialParts::eWIN_BOTTOM_CENTER},
    {"status icon", AbsDialParts::eWIN_STATUS_ICON},
    {"camera control", AbsDialParts::eWIN_CAM_CONTROL},
    {"camera setting", AbsDialParts::eWIN_CAM_SETTING},
    {"recording settings", AbsDialParts::eWIN_REC_SETTING},
    {"PC menu", AbsDialParts::eWIN_PC_MENU},
};

// The part of the screen a window draws and takes the pointer in.
QRegion areaOf(const QWindow* w)
{
    QRegion area(w->geometry());
    if (!w->mask().isEmpty())
        area &= w->mask().translated(w->geometry().topLeft());
    return area;
}

QString text(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The visible pictures of a window's QML.
void collectPictures(QQuickItem* item, QList<QQuickItem*>* out)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const bool bPicture = qobject_cast<QQuickPaintedItem*>(item) || item->inherits("QQuickImage");
    if (bPicture && item->width() > 0 && item->height() > 0)
        out->append(item);
    for (QQuickItem* child : item->childItems())
        collectPictures(child, out);
}

// Where an item shows on the screen, less a pixel on each side: a window's size is its QML size rounded.
QRect onScreen(const QQuickView* view, const QQuickItem* item)
{
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(scene.topLeft() + view->geometry().topLeft(), scene.size()).toRect().adjusted(1, 1, -1, -1);
}

// Every item of a tree.
QList<QQuickItem*> allItems(QQuickItem* item)
{
    QList<QQuickItem*> all{item};
    for (QQuickItem* child : item->childItems())
        all << allItems(child);
    return all;
}

// The floor of a text's height on the screen: Latin capitals, and Japanese or Chinese characters.
constexpr double kLatinCapitals = 11;
constexpr double kCjkCharacters = 12;

bool isCjk(QChar c)
{
    return (c.unicode() >= 0x3040 && c.unicode() <= 0x30ff) || (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff);
}

// The shown texts of an item's tree smaller than the floor, each as "text: size".
void collectSmallTexts(QQuickItem* item, QStringList* out)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const QString text = item->inherits("QQuickText") ? item->property("text").toString().trimmed() : QString();
    if (!text.isEmpty()) {
        const QFontMetricsF metrics(item->property("font").value<QFont>());
        QString cjk;
        for (QChar c : text) {
            if (isCjk(c))
                cjk += c;
        }
        if (!cjk.isEmpty()) {
            const double h = metrics.tightBoundingRect(cjk).height();
            if (h < kCjkCharacters)
                *out << QStringLiteral("\"%1\": characters %2 px high").arg(text).arg(h, 0, 'f', 1);
        } else if (text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) {
            const double h = metrics.capHeight();
            if (h < kLatinCapitals)
                *out << QStringLiteral("\"%1\": capitals %2 px high").arg(text).arg(h, 0, 'f', 1);
        }
    }
    for (QQuickItem* child : item->childItems())
        collectSmallTexts(child, out);
}

} // namespace

// A catalogue put in over the viewer's for the life of the object, the engine's texts translated again (none:
// the viewer's own language).
class Language
{
public:
    Language(const QString& code, QQmlEngine* engine) : m_engine(engine)
    {
        if (code.isEmpty())
            return;
        QVERIFY(m_translator.load(QStringLiteral(":/lang/PixmoorGlint_") + code));
        QCoreApplication::installTranslator(&m_translator);
        m_engine->retranslate();
        m_bInstalled = true;
    }
    ~Language()
    {
        if (!m_bInstalled)
            return;
        QCoreApplication::removeTranslator(&m_translator);
        m_engine->retranslate();
    }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

private:
    QTranslator m_translator;
    QQmlEngine* m_engine;
    bool m_bInstalled = false;
};

// The window's _NET_WM_STATE as xprop prints it.
QString wmState(WId id)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_WM_STATE")});
    xprop.waitForFinished(10000);
    return QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
}

class TstViewerLayout : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    OVS_Application* m_app = nullptr;
    TvDialView* m_hub = nullptr;
    QRect m_screen;

    QQuickView* view(Kind kind) const { return m_hub->window(kind); }

    // The content browser: the window of the drawing window's QML that is not a view of the hub.
    QQuickWindow* contentsWindow() const
    {
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(w);
            if (quick && !qobject_cast<QQuickView*>(w) && quick->isVisible()
                && quick->contentItem()->findChild<QObject*>(QStringLiteral("dragArea"), Qt::FindChildrenRecursively)
                    != nullptr)
                return quick;
        }
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(w);
            if (quick && !qobject_cast<QQuickView*>(w) && quick->isVisible() && quick->inherits("QQuickWindowQmlImpl")
                && quick->title() == QCoreApplication::translate("ContentsSelect", "Contents Select"))
                return quick;
        }
        return nullptr;
    }
    TvDrawingView* drawing() const { return qobject_cast<TvDrawingView*>(view(AbsDialParts::eWIN_DRAWING)); }

    QList<QPair<QString, QWindow*>> shownMenus() const
    {
        QList<QPair<QString, QWindow*>> shown;
        if (m_hub->isVisible())
            shown << qMakePair(QStringLiteral("dial"), static_cast<QWindow*>(m_hub));
        for (const Named& m : kMenus) {
            QQuickView* v = view(m.kind);
            if (v && v->isVisible())
                shown << qMakePair(QString::fromLatin1(m.name), static_cast<QWindow*>(v));
        }
        return shown;
    }

    // Waits until every shown window is on the screen and it and the focus have kept still for a moment (the
    // window manager may move a window or hand the focus on late on a loaded machine).
    void settle()
    {
        QElapsedTimer waited;
        waited.start();
        QList<QRect> last;
        QWindow* lastFocus = nullptr;
        QElapsedTimer still;
        still.start();
        while (waited.elapsed() < 20000) {
            QList<QRect> now;
            bool exposed = true;
            for (const auto& m : shownMenus()) {
                now << m.second->geometry();
                exposed &= m.second->isExposed();
            }
            QWindow* focus = QGuiApplication::focusWindow();
            if (now != last || focus != lastFocus || !exposed) {
                last = now;
                lastFocus = focus;
                still.restart();
            } else if (still.elapsed() > 600) {
                return;
            }
            QTest::qWait(50);
        }
    }

    // The recording settings grow down over the board while a list is open, above everything, and close when the
    // board is touched: they may then lie over the dial, which waits below.
    bool mayCoverDial(const QWindow* a, const QWindow* b) const
    {
        const QWindow* other = a == m_hub ? b : b == m_hub ? a : nullptr;
        return other && other == view(AbsDialParts::eWIN_REC_SETTING);
    }

    void shoot(const QString& name)
    {
        const QString shot = QStringLiteral("%1/layout-%2x%3-%4.png")
                                 .arg(QString::fromLatin1(PXG_SHOT_DIR))
                                 .arg(m_screen.width())
                                 .arg(m_screen.height())
                                 .arg(name);
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
        qInfo("screen: %s", qPrintable(shot));
    }

    // The checks of one arrangement; every fault found is listed. The windows may still be moving in (a loaded
    // machine can hold an animation longer than settle() waits): the arrangement has 15 s to come right.
    void checkLayout(const QString& arrangement, const QList<Kind>& expected)
    {
        settle();
        QStringList faults = layoutFaults(expected);
        QElapsedTimer waited;
        waited.start();
        if (!faults.isEmpty())
            qInfo("%s: still moving in: %s", qPrintable(arrangement), qPrintable(faults.join("; ")));
        while (!faults.isEmpty() && waited.elapsed() < 15000) {
            QTest::qWait(200);
            faults = layoutFaults(expected);
        }
        shoot(arrangement);
        faults << textFaults();
        for (const QString& w : qmlOrConnectWarnings(WarningWatch::take()))
            faults << QStringLiteral("warning: ") + w;
        QVERIFY2(faults.isEmpty(), qPrintable(arrangement + QStringLiteral(":\n  ") + faults.join("\n  ")));
    }

    // The texts of the shown windows under the floor.
    QStringList textFaults() const
    {
        QStringList faults;
        for (const auto& m : shownMenus()) {
            auto* quick = qobject_cast<QQuickView*>(m.second);
            if (!quick)
                continue;
            QStringList small;
            collectSmallTexts(quick->contentItem(), &small);
            for (const QString& t : small)
                faults << m.first + QStringLiteral(": ") + t;
        }
        return faults;
    }

    QStringList layoutFaults(const QList<Kind>& expected) const
    {
        QStringList faults;
        const auto shown = shownMenus();
        for (Kind kind : expected) {
            if (!view(kind) || !view(kind)->isVisible())
                faults << QStringLiteral("window %1 is not shown").arg(int(kind));
        }
        for (const auto& m : shown) {
            const QRect g = m.second->geometry();
            // The collapsed whiteboard bar hangs below the screen's edge by design: only its top strip shows (its
            // pictures are checked below).
            const bool bHanging = m.second == view(AbsDialParts::eWIN_WB_BAR) && g.top() <= m_screen.bottom()
                && g.bottom() > m_screen.bottom();
            if (!bHanging && !m_screen.contains(g))
                faults << QStringLiteral("%1 %2 is not inside the screen").arg(m.first, text(g));
            auto* quick = qobject_cast<QQuickView*>(m.second);
            if (!quick || m.second == m_hub || !quick->rootObject())
                continue;
            const QRegion drawn = areaOf(m.second) & QRegion(m_screen);
            QList<QQuickItem*> pictures;
            collectPictures(quick->rootObject(), &pictures);
            QList<QRect> cut;
            for (QQuickItem* picture : pictures) {
                const QRect r = onScreen(quick, picture);
                if (!(QRegion(r) - drawn).isEmpty())
                    cut << r;
            }
            if (!cut.isEmpty())
                faults << QStringLiteral("%1: %2 picture(s) cut, one at %3 (the window draws %4)")
                              .arg(m.first)
                              .arg(cut.size())
                              .arg(text(cut.first()), text(drawn.boundingRect()));
        }
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                if (mayCoverDial(shown[i].second, shown[j].second))
                    continue;
                const QRegion both = areaOf(shown[i].second) & areaOf(shown[j].second);
                if (!both.isEmpty())
                    faults << QStringLiteral("%1 %2 and %3 %4 overlap in %5")
                                  .arg(shown[i].first, text(shown[i].second->geometry()), shown[j].first,
                                       text(shown[j].second->geometry()), text(both.boundingRect()));
            }
        }
        return faults;
    }

    // A word of the dial, as its buttons send them: to the drawing window's QML and to the hub.
    void dialWord(const char* cmd, const char* param)
    {
        QVERIFY(QMetaObject::invokeMethod(m_hub->rootObject(), "sigReqSendCmd", Q_ARG(QVariant, QString(cmd)),
                                          Q_ARG(QVariant, QString(param))));
        settle();
    }

    // The pointer at a screen edge of the drawing window slides the menus in there.
    void menusAt(eMENU_POS pos)
    {
        emit drawing()->sigMenuShowPos(pos);
        // The dial follows the side menu, as its button there does.
        m_hub->slotReqSideCmd(QStringLiteral("sideMenu"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_screen = QGuiApplication::primaryScreen()->geometry();
        m_app = new OVS_Application([] { return std::make_unique<ClDialParts>(); });
        QCOMPARE(m_app->startup_sequence(), 0);
        m_hub = m_app->hub();
        QVERIFY(m_hub);
        QTRY_VERIFY_WITH_TIMEOUT(view(AbsDialParts::eWIN_CAM_CONTROL) != nullptr, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(view(AbsDialParts::eWIN_DRAWING)->isActive(), 30000);
        QCOMPARE(m_hub->screenRect(), m_screen);
        WarningWatch::install();
    }

    void atStart()
    {
        checkLayout(QStringLiteral("start"), {AbsDialParts::eWIN_SIDE_MENU, AbsDialParts::eWIN_BOTTOM_MENU});
    }

    void whiteboardAndDialOpen_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("left") << int(eMENU_POS_LEFT);
        QTest::newRow("right") << int(eMENU_POS_RIGHT);
    }

    void whiteboardAndDialOpen()
    {
        QFETCH(int, side);
        dialWord("mode", "wb");
        // The recording indicator, shown first.
        emit m_hub->sigStatusIcon(QStringLiteral("status_recording"));
        view(AbsDialParts::eWIN_STATUS_ICON)->show();
        settle();
        menusAt(eMENU_POS(side));
        settle();
        // The whole dial, as when a ring of it is open; the bar open by its own button.
        QVERIFY(QMetaObject::invokeMethod(m_hub->rootObject(), "slotChangeState",
                                          Q_ARG(QVariant, QStringLiteral("state_menu_pen_color"))));
        m_hub->slotChangeNomalMask();
        QVERIFY(QMetaObject::invokeMethod(view(AbsDialParts::eWIN_WB_BAR)->rootObject(), "sigReqSendCmd",
                                          Q_ARG(QVariant, QStringLiteral("wbMenu"))));
        QCOMPARE(m_hub->mask().boundingRect().size(), m_hub->size());
        checkLayout(QStringLiteral("whiteboard-%1").arg(QTest::currentDataTag()),
                    {AbsDialParts::eWIN_SIDE_MENU, AbsDialParts::eWIN_BOTTOM_MENU, AbsDialParts::eWIN_WB_BAR,
                     AbsDialParts::eWIN_STATUS_ICON});
        QQuickView* bar = view(AbsDialParts::eWIN_WB_BAR);
        QCOMPARE(bar->geometry().bottom(), m_screen.bottom());
        QCOMPARE(m_hub->mask().boundingRect().size(), m_hub->size());
        view(AbsDialParts::eWIN_STATUS_ICON)->hide();
        QVERIFY(QMetaObject::invokeMethod(view(AbsDialParts::eWIN_WB_BAR)->rootObject(), "sigReqSendCmd",
                                          Q_ARG(QVariant, QStringLiteral("wbMenuView"))));
    }

    // Both sides in the viewer's language; at the left in each of the five catalogues, put in over the viewer's.
    void recordingSettings_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("lang");
        QTest::newRow("left") << int(eMENU_POS_LEFT) << QString();
        QTest::newRow("right") << int(eMENU_POS_RIGHT) << QString();
        for (const char* lang : {"en", "jp", "zh", "fr", "de"})
            QTest::newRow(qPrintable(QStringLiteral("left-%1").arg(lang))) << int(eMENU_POS_LEFT) << lang;
    }

    void recordingSettings()
    {
        QFETCH(int, side);
        QFETCH(QString, lang);
        // Left open by a row that failed, it would close at the press that opens it here.
        if (QQuickView* open = view(AbsDialParts::eWIN_REC_SETTING); open && open->isVisible()) {
            open->close();
            settle();
        }
        // The last interval: its list must scroll to it.
        ClSetting().setValue(TvRecSettingView::kKeyType, 1);
        ClSetting().setValue(TvRecSettingView::kKeyInterval, 86400);
        menusAt(eMENU_POS(side));
        m_hub->slotReqSideCmd(QStringLiteral("rec"));
        QQuickView* rec = view(AbsDialParts::eWIN_REC_SETTING);
        QVERIFY(rec && rec->isVisible());
        Language language(lang, rec->engine());
        const QString name = QStringLiteral("recsetting-%1").arg(QTest::currentDataTag());
        checkLayout(name,
                    {AbsDialParts::eWIN_SIDE_MENU, AbsDialParts::eWIN_BOTTOM_MENU, AbsDialParts::eWIN_REC_SETTING});
        // Each list opens with its selected entry in sight, inside the window; the size list shows all four.
        QList<QQuickItem*> combos;
        for (QQuickItem* item : rec->rootObject()->findChildren<QQuickItem*>()) {
            if (item->property("textRole").toString() == QLatin1String("key"))
                combos << item;
        }
        QCOMPARE(combos.size(), 3);
        const char* lists[] = {"format", "size", "interval"};
        for (int i = 0; i < combos.size(); ++i) {
            QObject* popup = combos[i]->property("popup").value<QObject*>();
            QVERIFY(QMetaObject::invokeMethod(popup, "open"));
            QTRY_VERIFY(popup->property("opened").toBool());
            auto* list = qobject_cast<QQuickItem*>(popup->property("contentItem").value<QObject*>())
                             ->findChild<QQuickItem*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(list && list->inherits("QQuickListView"));
            const int index = combos[i]->property("currentIndex").toInt();
            QQuickItem* entry = nullptr;
            QTRY_VERIFY(
                (QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index)),
                 entry));
            // Drawn before the picture is taken.
            QSignalSpy drawn(rec, &QQuickWindow::frameSwapped);
            rec->update();
            QVERIFY(drawn.wait(10000));
            settle();
            shoot(QStringLiteral("%1-%2-list").arg(name, lists[i]));
            const QRect shown = onScreen(rec, list);
            const QRect inSight = shown.intersected(rec->geometry()).intersected(m_screen);
            QVERIFY2(inSight.contains(onScreen(rec, entry)),
                     qPrintable(QStringLiteral("%1 list: entry %2 at %3, the list shows %4")
                                    .arg(lists[i])
                                    .arg(index)
                                    .arg(text(onScreen(rec, entry)), text(inSight))));
            QVERIFY2(shown == inSight,
                     qPrintable(QStringLiteral("%1 list %2 leaves the window %3")
                                    .arg(lists[i], text(shown), text(rec->geometry()))));
            if (i == 1)
                QVERIFY(list->property("contentHeight").toReal() <= list->height() + 0.5);
            // The list is as legible as the page, and the long interval list shows most of its entries.
            QStringList small;
            collectSmallTexts(list, &small);
            QVERIFY2(small.isEmpty(), qPrintable(small.join("; ")));
            // Where the grown window reaches the dial, it lies above it.
            if (i == 2 && rec->geometry().intersects(m_hub->geometry()) && m_hub->isVisible()) {
                const QList<WId> stack = stackingOrder();
                QVERIFY2(stack.indexOf(rec->winId()) > stack.indexOf(m_hub->winId()),
                         "the interval list lies below the dial");
            }
            if (i == 2) {
                const double entryHeight = entry->height();
                const int shownEntries = int((list->height() + 0.5) / entryHeight);
                QVERIFY2(shownEntries >= 9,
                         qPrintable(QStringLiteral("the interval list shows %1 entries, %2 px")
                                        .arg(shownEntries)
                                        .arg(list->height())));
            }
            QVERIFY(QMetaObject::invokeMethod(popup, "close"));
            QTRY_VERIFY(!popup->property("visible").toBool());
        }
        // The window manager hands the focus back to the board, which folds the menus: awaited before the next
        // arrangement opens them again.
        rec->close();
        QTRY_VERIFY_WITH_TIMEOUT(drawing()->isActive(), 30000);
        settle();
    }

    void cameraPanels_data() { whiteboardAndDialOpen_data(); }

    void cameraPanels()
    {
        QFETCH(int, side);
        dialWord("mode", "camera");
        // The panels as a camera brings them up: the control bar at the bottom; the settings beside the side menu
        // by its button, with the dial open, where they cover neither the dial nor another menu.
        QQuickView* control = view(AbsDialParts::eWIN_CAM_CONTROL);
        control->show();
        QTRY_VERIFY_WITH_TIMEOUT(control->isExposed(), 10000);
        menusAt(eMENU_POS(side));
        settle();
        m_hub->slotChangeNomalMask();
        m_hub->slotReqSideCmd(QStringLiteral("cam"));
        m_hub->slotCameraSettingShow();
        QQuickView* setting = view(AbsDialParts::eWIN_CAM_SETTING);
        QTRY_VERIFY_WITH_TIMEOUT(setting->isExposed(), 10000);
        checkLayout(QStringLiteral("camera-%1").arg(QTest::currentDataTag()),
                    {AbsDialParts::eWIN_SIDE_MENU, AbsDialParts::eWIN_BOTTOM_MENU, AbsDialParts::eWIN_CAM_CONTROL,
                     AbsDialParts::eWIN_CAM_SETTING});
        view(AbsDialParts::eWIN_CAM_SETTING)->hide();
        view(AbsDialParts::eWIN_CAM_CONTROL)->hide();
    }

    // Image mode's content browser over the whole screen, as the board, in the full-screen state (no desktop's bar
    // over it): its texts above the floor; each mode button's caption,
    // on one line or two, clear of the next button, and broken only between words: a Japanese or Chinese one
    // stays on one line.
    void contentBrowser_data()
    {
        QTest::addColumn<QString>("lang");
        for (const char* lang : {"en", "jp", "zh", "fr", "de"})
            QTest::newRow(lang) << lang;
    }

    void contentBrowser()
    {
        QFETCH(QString, lang);
        Language language(lang, drawing()->engine());
        dialWord("mode", "image");
        QQuickWindow* browser = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(browser = contentsWindow(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(browser->isExposed(), 30000);
        QSignalSpy drawn(browser, &QQuickWindow::frameSwapped);
        browser->update();
        QVERIFY(drawn.wait(10000));
        shoot(QStringLiteral("contents-%1").arg(lang));
        QStringList faults;
        QTRY_VERIFY2_WITH_TIMEOUT(wmState(browser->winId()).contains(QLatin1String("_NET_WM_STATE_FULLSCREEN")),
                                  qPrintable(wmState(browser->winId())), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(browser->geometry(), m_screen, 10000);
        collectSmallTexts(browser->contentItem(), &faults);
        const char* modes[] = {"customMode", "compareMode", "deleteMode"};
        QList<QQuickItem*> buttons;
        for (const char* mode : modes) {
            for (QQuickItem* item : allItems(browser->contentItem())) {
                if (item->property("btn_name").toString() == QLatin1String(mode))
                    buttons << item;
            }
        }
        QCOMPARE(buttons.size(), 3);
        for (int i = 0; i + 1 < buttons.size(); ++i) {
            QQuickItem* caption = nullptr;
            for (QQuickItem* child : buttons[i]->childItems()) {
                if (child->inherits("QQuickText"))
                    caption = child;
            }
            QVERIFY(caption);
            const QString said = caption->property("text").toString();
            if (!said.contains(QRegularExpression(QStringLiteral("[\\s-]")))
                && caption->property("lineCount").toInt() != 1)
                faults << QStringLiteral("the caption \"%1\" breaks inside its word").arg(said);
            const QRectF below = caption->mapRectToScene(QRectF(0, 0, caption->width(), caption->height()));
            const QRectF next = buttons[i + 1]->mapRectToScene(QRectF(0, 0, 1, 1));
            if (next.top() - below.bottom() < 8)
                faults << QStringLiteral("the caption \"%1\" ends %2 px above the next button")
                              .arg(caption->property("text").toString())
                              .arg(next.top() - below.bottom());
        }
        QMetaObject::invokeMethod(browser, "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("return")));
        QTRY_VERIFY_WITH_TIMEOUT(!browser->isVisible(), 30000);
        dialWord("mode", "wb");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n  ")));
    }

    // The exit question reads as the windows do.
    void exitQuestion()
    {
        QString seen;
        QStringList faults;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            shoot(QStringLiteral("exit-question"));
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text().isEmpty() || !label->isVisible())
                    continue;
                seen += label->text();
                const double h = QFontMetricsF(label->font()).capHeight();
                if (h < kLatinCapitals)
                    faults << QStringLiteral("\"%1\": capitals %2 px high").arg(label->text()).arg(h, 0, 'f', 1);
            }
            box->button(QMessageBox::Cancel)->click();
        });
        poll.start(100);
        m_hub->slotClose();
        poll.stop();
        QVERIFY2(!seen.isEmpty(), "no exit question");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        settle();
    }

    void pcMode()
    {
        dialWord("mode", "pc");
        checkLayout(QStringLiteral("pc"), {AbsDialParts::eWIN_PC_MENU});
        m_hub->slotReqPcCmd(QStringLiteral("maximize"));
    }

    void noWarnings()
    {
        const QStringList kept = qmlOrConnectWarnings(WarningWatch::take());
        QVERIFY2(kept.isEmpty(), qPrintable(kept.join('\n')));
    }
};

int main(int argc, char* argv[])
{
    return runViewerTest<TstViewerLayout>(argc, argv);
}
#include "tst_viewerlayout.moc"
