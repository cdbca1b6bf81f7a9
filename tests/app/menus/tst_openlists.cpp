// The open lists of the recording settings and of the camera-setting panel on a real X screen with a window
// manager, in the five languages: a list opens over its box as a desktop's combo box does. Each entry shows once
// and whole, the selected one among them; the box is covered whole by the row over it, or left in sight; the list
// stays inside its window and the screen. A screenshot of each (list-<size>-<lang>-<page>-<list>-<entry>.png).
//   pxg-x11 --wm -screen 0 WxHx24 -- gallery.sh tst_openlists
#include "MenuQmlRig.h"
#include "SettingsSandbox.h"
#include "TvRecSettingView.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// How long a step may take on a loaded machine.
constexpr int kBound = 20000;

QRectF inScene(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool shown(const QQuickItem* item)
{
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0)
            return false;
    }
    return true;
}

void texts(QQuickItem* item, QList<QQuickItem*>* out)
{
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty() && shown(item))
        out->append(item);
    for (QQuickItem* child : item->childItems())
        texts(child, out);
}

QString rectText(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A row as the test case names it: the page, the list, the entry selected before it opens.
struct stList
{
    const char* page;
    int list;
    int selected;
};

// clang-format off
const stList kLists[] = {
    {"RecSetting.qml", 0, 0}, {"RecSetting.qml", 1, 0}, {"RecSetting.qml", 1, 3},
    {"RecSetting.qml", 2, 0}, {"RecSetting.qml", 2, 8}, {"RecSetting.qml", 2, 15},
    {"CamSetting.qml", 0, 0}, {"CamSetting.qml", 0, 6}, {"CamSetting.qml", 0, 9},
    {"CamSetting.qml", 1, 0}, {"CamSetting.qml", 1, 4}, {"CamSetting.qml", 2, 0},
};
// clang-format on

} // namespace

class TstOpenLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QtTest's log has started: the count goes in front of its handler.
        MenuQmlRig::countWarnings();
        MenuQmlRig::registerTypes();
        m_screen = QGuiApplication::primaryScreen()->geometry();
    }

    void cleanupTestCase() { QCOMPARE(MenuQmlRig::warnings(), 0); }

    void lists_data()
    {
        QTest::addColumn<QString>("lang");
        for (const char* lang : {"en", "jp", "zh", "fr", "de"})
            QTest::newRow(lang) << lang;
    }

    void lists()
    {
        QFETCH(QString, lang);
        QTranslator translator;
        QVERIFY(translator.load(":/lang/PixmoorGlint_" + lang));
        QCoreApplication::installTranslator(&translator);
        for (const stList& row : kLists) {
            checkList(row, lang);
            if (QTest::currentTestFailed())
                break;
        }
        QCoreApplication::removeTranslator(&translator);
    }

private:
    // The page in its window, placed where the viewer places it: beside the side menu at the left edge.
    std::unique_ptr<QQuickView> showPage(const QString& page)
    {
        std::unique_ptr<QQuickView> view(page.startsWith("Rec") ? new TvRecSettingView : new QQuickView);
        view->setColor(Qt::transparent);
        view->setFlags(Qt::FramelessWindowHint);
        view->setSource(QUrl(QStringLiteral("qrc:qml/") + page));
        if (view->status() != QQuickView::Ready)
            return nullptr;
        QObject* root = view->rootObject();
        if (page.startsWith("Cam")) {
            fillCamera(view->engine());
            QMetaObject::invokeMethod(root, "slotScreenInfo", Q_ARG(QVariant, m_screen));
            QMetaObject::invokeMethod(root, "slotInitialize");
        }
        view->setPosition(m_screen.topLeft() + QPoint(int(m_screen.height() / 15.0) + 30, 10));
        if (auto* rec = qobject_cast<TvRecSettingView*>(view.get())) {
            connect(rec, SIGNAL(sigRecSetting(QVariant, QVariant, QVariant)), root,
                    SLOT(slotRecSetting(QVariant, QVariant, QVariant)));
            rec->showView();
        } else {
            view->show();
        }
        if (!QTest::qWaitForWindowExposed(view.get(), kBound))
            return nullptr;
        return view;
    }

    // Every resolution and frame rate a camera may offer, as the panel's controller would have them.
    static void fillCamera(QQmlEngine* engine)
    {
        QQmlComponent c(engine);
        c.setData("import QtQml 2.2\nimport tavo.CamSetCtrl 1.0\nQtObject { Component.onCompleted: {\n"
                  " CamSetCtrl.bitResolution = 0x3ff; CamSetCtrl.selResIndex = 0;\n"
                  " CamSetCtrl.bitFrameRate = 0x1f; CamSetCtrl.selFraIndex = 0; CamSetCtrl.compinit = true } }\n",
                  QUrl());
        std::unique_ptr<QObject> o(c.create());
    }

    void checkList(const stList& row, const QString& lang)
    {
        const QString page = QString::fromLatin1(row.page);
        const QString what = QStringLiteral("%1 %2 list %3, entry %4").arg(lang, page).arg(row.list).arg(row.selected);
        auto view = showPage(page);
        QVERIFY2(view, qPrintable(what));
        QList<QQuickItem*> combos;
        QTRY_VERIFY_WITH_TIMEOUT((combos = comboBoxes(view->rootObject()),
                                  combos.size() == 3 && combos[row.list]->property("count").toInt() > row.selected),
                                 kBound);
        QQuickItem* combo = combos[row.list];
        combo->setProperty("currentIndex", row.selected);
        QObject* popup = combo->property("popup").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), kBound);
        auto* content = popup->property("contentItem").value<QQuickItem*>();
        QQuickItem* frame = content->parentItem();
        auto* list = content->findChild<QQuickItem*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(list && list->inherits("QQuickListView"));
        // Laid out in the window once it has grown for the list (the page asks, the window manager answers),
        // and drawn.
        QQuickItem* root = view->rootObject();
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(view->height() - root->height()) < 1 && inScene(frame).top() >= -0.5
                                     && inScene(frame).bottom() <= view->height() + 0.5,
                                 kBound);
        QQuickItem* selected = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, selected),
                                                            Q_ARG(int, row.selected)),
                                  selected),
                                 kBound);
        QSignalSpy drawn(view.get(), &QQuickWindow::frameSwapped);
        view->update();
        QVERIFY(drawn.wait(kBound));
        const QString shot = QStringLiteral(PXG_SHOT_DIR "/list-%1x%2-%3-%4-%5-%6.png")
                                 .arg(m_screen.width())
                                 .arg(m_screen.height())
                                 .arg(lang, page.left(3))
                                 .arg(row.list)
                                 .arg(row.selected);
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot);

        const QRectF listRect = inScene(frame);
        QVERIFY2(QRectF(0, 0, view->width(), view->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(listRect),
                 qPrintable(what + ": the list at " + rectText(listRect) + " leaves its window"));
        QVERIFY2(m_screen.contains(view->geometry()), qPrintable(what + ": the window leaves the screen"));
        // The texts the open list shows: each entry once and whole, the selected one among them, and no other
        // text in its frame.
        const QRectF seen = inScene(list);
        QList<QQuickItem*> shownTexts;
        texts(frame, &shownTexts);
        QStringList entries;
        for (QQuickItem* text : qAsConst(shownTexts)) {
            // Rows outside the frame, also those that only touch its edge (the rows' heights are fractions).
            const QRectF r = inScene(text);
            const QRectF inner = r.adjusted(0.5, 0.5, -0.5, -0.5);
            if (!inner.intersects(listRect))
                continue;
            const QString t = text->property("text").toString();
            QVERIFY2(inner.intersects(seen), qPrintable(what + ": \"" + t + "\" outside the list's rows"));
            QVERIFY2(
                seen.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r),
                qPrintable(what + ": \"" + t + "\" at " + rectText(r) + " cut at the list's edge " + rectText(seen)));
            QVERIFY2(!text->property("truncated").toBool(), qPrintable(what + ": \"" + t + "\" cut short"));
            QVERIFY2(!entries.contains(t), qPrintable(what + ": \"" + t + "\" shows twice"));
            entries << t;
        }
        QVERIFY2(entries.contains(combo->property("currentText").toString()),
                 qPrintable(what + ": the selection out of sight"));
        // The box: covered whole by a row, or in sight.
        QRectF box = inScene(combo);
        // As drawn: its picture and its open button's.
        for (const char* part : {"background", "indicator"}) {
            if (auto* item = combo->property(part).value<QQuickItem*>()) {
                box |= inScene(item);
                for (QQuickItem* picture : item->childItems())
                    box |= inScene(picture);
            }
        }
        if (listRect.intersects(box)) {
            bool bCovered = false;
            for (QQuickItem* entry : list->childItems().value(0)->childItems()) {
                const QRectF r = inScene(entry) & seen;
                bCovered = bCovered || r.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box);
            }
            QVERIFY2(bCovered,
                     qPrintable(what + ": the box at " + rectText(box) + " half covered by the list at "
                                + rectText(listRect)));
        }
        QVERIFY(QMetaObject::invokeMethod(popup, "close"));
        QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), kBound);
    }

    static QList<QQuickItem*> comboBoxes(QQuickItem* root)
    {
        QList<QQuickItem*> found;
        for (QQuickItem* item : root->findChildren<QQuickItem*>()) {
            if (item->property("textRole").toString() == QLatin1String("key"))
                found << item;
        }
        std::sort(found.begin(), found.end(),
                  [](QQuickItem* a, QQuickItem* b) { return inScene(a).y() < inScene(b).y(); });
        return found;
    }

    QRect m_screen;
};

int main(int argc, char** argv)
{
    // The pages read and write the user's settings: a private store, named before anything reads it.
    QTemporaryDir config;
    useSettingsSandbox(config.path());
    qputenv("TAVO_OVS_ROOT", QFile::encodeName(config.path()));
    MenuQmlRig::countWarnings();
    QApplication app(argc, argv);
    TstOpenLists test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_openlists.moc"
