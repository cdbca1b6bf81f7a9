// The menu windows: placement at the screen edges, the side menu's keys, dragging the PC-mode menu, and the
// recording-settings window's translation between stored settings and the page's words.
#include "ClSetting.h"
#include "SettingsSandbox.h"
#include "TvBottomCenterView.h"
#include "TvBottomMenuView.h"
#include "TvBottomWBView.h"
#include "TvMenuView.h"
#include "TvPcMenuView.h"
#include "TvRecSettingView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// QtTest runs initTestCase before every other private slot, so each test below reads and writes
// its settings inside the sandbox that m_config provides.
class TstMenuViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sideAndBottomX_data();
    void sideAndBottomX();
    void whiteboardBarAndCentre_data();
    void whiteboardBarAndCentre();
    void pcMenuAtDialCentre();
    void slideInOnlyOncePerSide();
    void slideInIgnoresOtherPositions();
    void slideInThroughShowing();
    void slideInBySignatureText();
    void onlyEscPasses();
    void pcMenuDrag();
    void recSettingOpens_data();
    void recSettingOpens();
    void recSettingStores_data();
    void recSettingStores();

private:
    // The whole Rec group is removed so that each data row starts with nothing stored.
    // recSettingOpens counts the child keys afterwards, and keys left over from an earlier row
    // would spoil that count.
    static void clearRecSettings();

    // The temporary directory lives as long as the test object, so the sandbox path stays valid
    // through every slot and is deleted with the object.
    QTemporaryDir m_config;
};

void TstMenuViews::clearRecSettings()
{
    ClSetting setting;
    setting.remove(QStringLiteral("Component/Setting/Rec"));
}

void TstMenuViews::initTestCase()
{
    // If the directory could not be made, the test stops here instead of writing to settings
    // outside the sandbox.
    QVERIFY(m_config.isValid());
    useSettingsSandbox(m_config.path());
}

void TstMenuViews::sideAndBottomX_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("sideLeft");
    QTest::addColumn<int>("sideRight");
    QTest::addColumn<int>("bottomLeft");
    QTest::addColumn<int>("bottomRight");
    QTest::addColumn<int>("bottomWidth");
    // 1080 / 15 = 72; 1024 / 15 = 68.27 (truncated after the sums). The bottom menu at the right ends 15 before
    // the side menu's buttons: 231 wide at 1920 x 1080, 151 at 1280 x 1024 (its buttons scaled by 2/3).
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << 5 << 1823 << 92 << 1602 << 231;
    QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << 5 << 1186 << 88 << 1045 << 151;
    // Every x is measured from the screen's own left edge: each value is 1920 plus the matching
    // value in the 1280 x 1024 row, for example 1925 = 1920 + 5 and 2965 = 1920 + 1045.
    QTest::newRow("second screen 1280x1024 at 1920")
        << QRect(1920, 0, 1280, 1024) << 1925 << 3106 << 2008 << 2965 << 151;
}

void TstMenuViews::sideAndBottomX()
{
    QFETCH(QRect, screen);
    QFETCH(int, sideLeft);
    QFETCH(int, sideRight);
    QFETCH(int, bottomLeft);
    QFETCH(int, bottomRight);
    QFETCH(int, bottomWidth);
    QCOMPARE(TvMenuView::leftX(screen), sideLeft);
    QCOMPARE(TvMenuView::rightX(screen), sideRight);
    QCOMPARE(TvBottomMenuView::leftX(screen), bottomLeft);
    // The bottom menu's right position depends on its width because its left x is worked back from
    // a fixed right end: 1602 + 231 = 1833 at 1920 wide, and 1045 + 151 = 1196 at 1280 wide.
    QCOMPARE(TvBottomMenuView::rightX(screen, bottomWidth), bottomRight);
}

// clang-format off
void TstMenuViews::whiteboardBarAndCentre_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("bar");
    QTest::addColumn<QPoint>("open");
    QTest::addColumn<QPoint>("collapsed");
    QTest::addColumn<QPoint>("centre");
    // The bar is centred horizontally, (1920 - 826) / 2 = 547. Open, it sits fully above the
    // bottom edge, 1080 - 228 = 852. Collapsed, 60 pixels of it show, 1080 - 60 = 1020. At 1280 x
    // 1024 the same rules give 365, 872 and 964.
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QSize(826, 228) << QPoint(547, 852)
                               << QPoint(547, 1020) << QPoint(888, 1080 - 92);
    // 1280 / 1920 scales the bar to 550 x 152; the centre window: 640 - 68.27, 1024 - 88.27 x 0.667.
    QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << QSize(550, 152) << QPoint(365, 872)
                               << QPoint(365, 964) << QPoint(571, 965);
    // With an empty screen rectangle the same arithmetic runs from zero: -826 / 2 = -413, 0 - 228
    // = -228 and 60 - 228 = -168 + 108 = -60. The centre window lands at the origin.
    QTest::newRow("null rectangle") << QRect() << QSize(826, 228) << QPoint(-413, -228) << QPoint(-413, -60)
                                    << QPoint(0, 0);
}
// clang-format on

void TstMenuViews::whiteboardBarAndCentre()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, bar);
    QFETCH(QPoint, open);
    QFETCH(QPoint, collapsed);
    QFETCH(QPoint, centre);
    // The boolean picks the open place (true) or the collapsed place (false) for the same bar
    // size.
    QCOMPARE(TvBottomWBView::barPos(screen, bar, true), open);
    QCOMPARE(TvBottomWBView::barPos(screen, bar, false), collapsed);
    QCOMPARE(TvBottomCenterView::placeFor(screen), centre);
}

void TstMenuViews::pcMenuAtDialCentre()
{
    // The result is the rectangle's top-left plus half its size, with the half truncated: 810 +
    // 301 / 2 = 960 and 390 + 150 = 540.
    QCOMPARE(TvPcMenuView::posAtDialCentre(QRect(810, 390, 301, 301)), QPoint(960, 540));
    QCOMPARE(TvPcMenuView::posAtDialCentre(QRect(1100, 700, 200, 200)), QPoint(1200, 800));
}

void TstMenuViews::slideInOnlyOncePerSide()
{
    TvMenuView side;
    side.setGeometry(0, 100, 100, 800);
    // Screen information on its own selects the left side but does not show the window.
    side.slotScreenInfo(QRect(0, 0, 1920, 1080));
    QVERIFY(side.isShownLeft());
    QVERIFY(!side.isVisible());

    // Showing on the left moves only x, to leftX (5), and keeps the y that was set earlier.
    side.slotMenuShowPos(eMENU_POS_LEFT);
    QVERIFY(side.isVisible());
    QCOMPARE(side.x(), 5);
    QCOMPARE(side.y(), 100);
    side.setX(300); // a second request for the same side does nothing
    side.slotMenuShowPos(eMENU_POS_LEFT);
    QCOMPARE(side.x(), 300);

    // A request for the other side counts as new, so the window moves to rightX (1823) and
    // isShownLeft flips.
    side.slotMenuShowPos(eMENU_POS_RIGHT);
    QCOMPARE(side.x(), 1823);
    QVERIFY(!side.isShownLeft());
    side.slotMenuHide();
    QVERIFY(!side.isVisible());
    side.slotMenuShowPos(eMENU_POS_RIGHT); // hidden: shows again on the same side
    QVERIFY(side.isVisible());
    QCOMPARE(side.x(), 1823);

    TvBottomMenuView bottom;
    // Width must be set before the request, because the right-side x comes from rightX(screen,
    // width). Here 231 gives 1602, as in the table.
    bottom.resize(231, 82);
    bottom.slotScreenInfo(QRect(0, 0, 1920, 1080));
    bottom.slotMenuShowPos(eMENU_POS_RIGHT);
    QCOMPARE(bottom.x(), 1602);
    bottom.slotMenuShowPos(eMENU_POS_LEFT);
    QCOMPARE(bottom.x(), 92);
    QVERIFY(bottom.isShownLeft());
}

void TstMenuViews::slideInIgnoresOtherPositions()
{
    TvMenuView side;
    side.slotScreenInfo(QRect(0, 0, 1920, 1080));
    side.setX(40);
    // Positions other than left and right, 0 and 3 here, neither show the window nor move it.
    side.slotMenuShowPos(eMENU_POS(0));
    side.slotMenuShowPos(eMENU_POS(3));
    QVERIFY(!side.isVisible());
    QCOMPARE(side.x(), 40);
}

// Whoever keeps the viewer's windows places and shows a menu that slides in: it is told where, and the menu
// neither moves nor shows itself.
void TstMenuViews::slideInThroughShowing()
{
    TvBottomMenuView bottom;
    bottom.resize(231, 82);
    bottom.setPosition(0, 998);
    bottom.slotScreenInfo(QRect(0, 0, 1920, 1080));
    QList<QPoint> asked;
    bottom.setShowingAt([&](const QPoint& pos) {
        asked << pos;
        bottom.setPosition(pos);
        bottom.show();
    });
    bottom.slotMenuShowPos(eMENU_POS_RIGHT);
    bottom.slotMenuShowPos(eMENU_POS_RIGHT); // shown on that side already
    bottom.slotMenuShowPos(eMENU_POS_LEFT);
    // Each place keeps the y the window already had (998). The repeated right request asks for
    // nothing, so only two places are recorded.
    QCOMPARE(asked, (QList<QPoint>{{1602, 998}, {92, 998}}));
    QVERIFY(bottom.isShownLeft());

    TvMenuView side;
    side.slotScreenInfo(QRect(0, 0, 1920, 1080));
    side.setPosition(300, 0);
    // This callback neither moves nor shows, so the window staying hidden at x 300 shows that the
    // view leaves both jobs to the callback.
    side.setShowingAt([&](const QPoint& pos) { asked << pos; });
    side.slotMenuShowPos(eMENU_POS_RIGHT);
    QCOMPARE(asked.last(), QPoint(1823, 0));
    QVERIFY(!side.isVisible());
    QCOMPARE(side.x(), 300);
}

// The hub connects by signature text: the type's name must be known to the meta-type system.
void TstMenuViews::slideInBySignatureText()
{
    TvMenuView side;
    side.slotScreenInfo(QRect(0, 0, 1280, 1024));
    // A queued call has to copy its argument into an event, which needs eMENU_POS registered.
    // QTRY_VERIFY then runs the event loop until the call arrives. 1186 is the right-side x for
    // 1280 from the table.
    QVERIFY(
        QMetaObject::invokeMethod(&side, "slotMenuShowPos", Qt::QueuedConnection, Q_ARG(eMENU_POS, eMENU_POS_RIGHT)));
    QTRY_VERIFY(side.isVisible());
    QCOMPARE(side.x(), 1186);
    QVERIFY(side.metaObject()->indexOfSlot("slotMenuShowPos(eMENU_POS)") >= 0);
    QVERIFY(side.metaObject()->indexOfSlot("slotScreenInfo(QVariant)") >= 0);
    QVERIFY(side.metaObject()->indexOfSignal("sigPressKeyEscape()") >= 0);
}

void TstMenuViews::onlyEscPasses()
{
    TvMenuView side;
    QQmlComponent keys(side.engine());
    // A focused QML item counts every key that reaches it, so the final check can show that the
    // window keeps key events away from QML.
    keys.setData("import QtQuick 2.10\nItem { property int n: 0; focus: true; Keys.onPressed: ++n }", QUrl());
    QScopedPointer<QObject> obj(keys.create());
    auto* item = qobject_cast<QQuickItem*>(obj.data());
    QVERIFY(item);
    item->setParentItem(side.contentItem());
    item->forceActiveFocus();
    side.show();
    QVERIFY(QTest::qWaitForWindowExposed(&side));

    QSignalSpy esc(&side, &TvMenuView::sigPressKeyEscape);
    struct Case
    {
        int key;
        bool repeat;
        int escapes;
    };
    // Only non-repeated Escape presses raise the count. An auto-repeated Escape, letter keys and
    // Return leave it unchanged.
    const Case cases[] = {
        {Qt::Key_Escape, false, 1}, {Qt::Key_Escape, true, 1},  {Qt::Key_A, false, 1},
        {Qt::Key_Return, false, 1}, {Qt::Key_Escape, false, 2},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, QString(), c.repeat);
        QCoreApplication::sendEvent(&side, &event);
        QCOMPARE(esc.count(), c.escapes);
    }
    QCOMPARE(item->property("n").toInt(), 0); // no key reached the QML
}

void TstMenuViews::pcMenuDrag()
{
    TvPcMenuView pc;
    pc.setGeometry(500, 400, 150, 150);
    pc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pc));
    const QPoint start = pc.position();

    // A press at the corner pixel (0, 0) starts no drag (QTest would take a null point for the centre).
    QMouseEvent press0(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pc, &press0);
    QMouseEvent move0(QEvent::MouseMove, QPointF(30, 30), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pc, &move0);
    QCOMPARE(pc.position(), start);
    QTest::mouseRelease(&pc, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));

    // The press point is kept in window coordinates. The move to (40, 25) then shifts the window
    // by (40 - 10, 25 - 20) = (30, 5).
    QTest::mousePress(&pc, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QCOMPARE(pc.pressPoint(), QPoint(10, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pc, &move);
    QCOMPARE(pc.position(), start + QPoint(30, 5));
    QTest::mouseRelease(&pc, Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));
    // Release resets the press point to (0, 0), the same value the corner press above stores, and
    // that press led to no movement.
    QCOMPARE(pc.pressPoint(), QPoint(0, 0));
    const QPoint after = pc.position();
    // The same move event is sent again, with no press recorded since the release, and the window
    // does not move.
    QCoreApplication::sendEvent(&pc, &move); // no button held: no move
    QCOMPARE(pc.position(), after);
}

// clang-format off
void TstMenuViews::recSettingOpens_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("interval");
    const QString kSize = TvRecSettingView::kKeySize;
    const QString kType = TvRecSettingView::kKeyType;
    const QString kInter = TvRecSettingView::kKeyInterval;
    const QString kFormat = TvRecSettingView::kKeyFormat;
    // These rows set the fallbacks. Interval type 1 without an interval gives 60, type 2 gives 0
    // even when an interval is stored, an unlisted size such as 800 x 600 shows as 720P, format 0
    // means High Quality, and an unknown format shows as Standard.
    QTest::newRow("nothing stored") << QVariantMap() << "Standard" << "720P" << 0;
    QTest::newRow("interval 300") << QVariantMap{{kType, 1}, {kInter, 300}} << "Standard" << "720P" << 300;
    QTest::newRow("interval type, no interval") << QVariantMap{{kType, 1}} << "Standard" << "720P" << 60;
    QTest::newRow("manual type") << QVariantMap{{kType, 2}, {kInter, 300}} << "Standard" << "720P" << 0;
    QTest::newRow("size 800x600") << QVariantMap{{kSize, QSize(800, 600)}} << "Standard" << "720P" << 0;
    QTest::newRow("size XGA") << QVariantMap{{kSize, QSize(1024, 768)}} << "Standard" << "XGA" << 0;
    QTest::newRow("size QVGA") << QVariantMap{{kSize, QSize(320, 240)}} << "Standard" << "QVGA" << 0;
    QTest::newRow("high quality") << QVariantMap{{kFormat, 0}} << "High Quality" << "720P" << 0;
    QTest::newRow("unknown format") << QVariantMap{{kFormat, 7}} << "Standard" << "720P" << 0;
}
// clang-format on

void TstMenuViews::recSettingOpens()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, format);
    QFETCH(QString, size);
    QFETCH(int, interval);
    // The group is cleared first so that only this row's keys exist before the view opens.
    clearRecSettings();
    ClSetting setting;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        setting.setValue(it.key(), it.value());

    TvRecSettingView view;
    QSignalSpy sent(&view, &TvRecSettingView::sigRecSetting);
    // Opening emits sigRecSetting exactly once, with the format word, the size word and the
    // interval, in that order.
    view.showView();
    QVERIFY(view.isVisible());
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), format);
    QCOMPARE(sent.at(0).at(1).toString(), size);
    // The interval has to arrive as an int variant. Matching only its value would also accept a
    // numeric string.
    QCOMPARE(sent.at(0).at(2).type(), QVariant::Int);
    QCOMPARE(sent.at(0).at(2).toInt(), interval);
    // Opening writes nothing.
    QCOMPARE(setting.getChildKeyList(QStringLiteral("Component/Setting/Rec")).size(), stored.size());
}

// clang-format off
void TstMenuViews::recSettingStores_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QVariant>("word");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("type");
    // An empty type variant means the type key must stay unset, as in the size rows. An interval
    // of 0 stores type 0, and a non-zero interval stores type 1. Text such as "3600" is stored as
    // a number, and an unknown size word stores the invalid QSize(-1, -1).
    QTest::newRow("30 second") << "inter" << QVariant(30) << TvRecSettingView::kKeyInterval << QVariant(30)
                               << QVariant(1);
    QTest::newRow("Continuous") << "inter" << QVariant(0) << TvRecSettingView::kKeyInterval << QVariant(0)
                                << QVariant(0);
    QTest::newRow("1 hour as text") << "inter" << QVariant("3600") << TvRecSettingView::kKeyInterval
                                    << QVariant(3600) << QVariant(1);
    QTest::newRow("XGA") << "size" << QVariant("XGA") << TvRecSettingView::kKeySize << QVariant(QSize(1024, 768))
                         << QVariant();
    QTest::newRow("unknown size") << "size" << QVariant("4K") << TvRecSettingView::kKeySize
                                  << QVariant(QSize(-1, -1)) << QVariant();
}
// clang-format on

void TstMenuViews::recSettingStores()
{
    QFETCH(QString, slot);
    QFETCH(QVariant, word);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, type);
    clearRecSettings();
    ClSetting setting;
    TvRecSettingView view;
    // The slot column decides which receiving slot gets the word.
    if (slot == QLatin1String("inter"))
        view.slotRecvRecInter(word);
    else
        view.slotRecvRecSize(word);
    const QVariant stored = setting.getValue(key);
    // Size rows are compared as QSize, because reading a size variant as an int would give 0
    // whatever size was stored.
    if (value.type() == QVariant::Size)
        QCOMPARE(stored.toSize(), value.toSize());
    else
        QCOMPARE(stored.toInt(), value.toInt());
    if (type.isValid())
        QCOMPARE(setting.getValue(TvRecSettingView::kKeyType).toInt(), type.toInt());
    else
        QVERIFY(!setting.getValue(TvRecSettingView::kKeyType).isValid());
    // Neither receiving slot writes the format key.
    QVERIFY(!setting.getValue(TvRecSettingView::kKeyFormat).isValid());
}

// QTEST_MAIN creates the application object before running the slots, and the windows shown above
// need it.
QTEST_MAIN(TstMenuViews)
#include "tst_menuviews.moc"
