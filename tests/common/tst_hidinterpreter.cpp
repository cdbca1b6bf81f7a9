/*
 * Drives ClHidReportInterpreter with devices built from fixed descriptors and screens built from
 * plain rectangles, with no application object. Each reports_data row gives a device kind, a
 * screen layout, a start pointer, a sequence of raw reports and the action text expected for each.
 * reports feeds them in order to one interpreter, rebuilding the screens at every cursor move so
 * the next report starts from there, and finally checks which buttons are still held. text
 * flattens a report's actions into one string so they compare in one step. The smaller tests cover
 * a shifted primary screen, the listened kinds and the axis-range arithmetic.
 */
#include "ClHidDescriptorParser.h"
#include "ClHidReportInterpreter.h"
#include "ClInputScreens.h"
#include "HidDescriptors.h"

#include <QtTest>

// The report interpreter as a table: a device, a pointer, screens, a sequence of reports and what they ask for.
class TstHidInterpreter : public QObject
{
    Q_OBJECT
private:
    // Unknown kinds give null, which reports rejects with QVERIFY before interpreting anything.
    static std::shared_ptr<stHidDevice> device(const QString& kind)
    {
        if (kind == "mouse")
            return ClHidDescriptorParser::makeDevice(kind, 0x046d, 0xc077, HidDescriptors::mouse());
        if (kind == "pen")
            return ClHidDescriptorParser::makeDevice(kind, 0x056a, 0x0001, HidDescriptors::pen());
        if (kind == "shortcut")
            return ClHidDescriptorParser::makeDevice(kind, 0x09a1, 0x0400, HidDescriptors::shortcut());
        if (kind == "buttons")
            return ClHidDescriptorParser::makeDevice(kind, 1, 1, HidDescriptors::buttons());
        if (kind == "wide")
            return ClHidDescriptorParser::makeDevice(kind, 1, 1, HidDescriptors::wideTablet());
        return nullptr;
    }

    static stInputScreens screens(const QString& layout, QPoint pointerTopLeft)
    {
        // Primary is always 1920 × 1080 at the origin; "one" and any other unlisted name leave the
        // second rectangle null.
        const QRect primary(0, 0, 1920, 1080);
        QRect second;
        if (layout == "right")
            second = QRect(1920, 0, 1920, 1080);
        else if (layout == "right-small") // 1280 x 720, bottoms aligned
            second = QRect(1920, 360, 1280, 720);
        else if (layout == "below")
            second = QRect(0, 1080, 1920, 1080);
        return ClInputScreens::fromGeometry(primary, second, pointerTopLeft);
    }

    // Shortcuts show their code and cursor moves their position; other actions show a state name
    // for nState 0, 1 or 2, the button mask and the position. An empty vector gives an empty
    // string.
    static QString text(const std::vector<stHidAction>& vec)
    {
        QStringList lst;
        for (const stHidAction& a : vec) {
            if (a.eKind == stHidAction::eSHORTCUT)
                lst << QString("key %1").arg(a.nCode);
            else if (a.eKind == stHidAction::eMOVE_CURSOR)
                lst << QString("cursor %1,%2").arg(a.clPos.x()).arg(a.clPos.y());
            else
                lst << QString("%1 %2 at %3,%4")
                           .arg(QStringList({"press", "move", "release"}).value(a.nState))
                           .arg(a.usButton)
                           .arg(a.clPos.x())
                           .arg(a.clPos.y());
        }
        return lst.join("; ");
    }

    // Pen report: switches (1 tip, 2 barrel, 4 in range), x, y, pressure.
    static QByteArray penReport(int nSwitch, int x, int y, int nPressure)
    {
        // Eight bytes: a fixed first byte of 2, the switch byte, then x, y and pressure as
        // little-endian 16-bit values.
        QByteArray b(8, 0);
        b[0] = 2;
        b[1] = char(nSwitch);
        b[2] = char(x & 0xff);
        b[3] = char(x >> 8);
        b[4] = char(y & 0xff);
        b[5] = char(y >> 8);
        b[6] = char(nPressure & 0xff);
        b[7] = char(nPressure >> 8);
        return b;
    }

private slots:
    // clang-format off
    void reports_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QPoint>("pointer"); // top-left coordinates
        QTest::addColumn<QList<QByteArray>>("reports");
        QTest::addColumn<QStringList>("expected"); // per report
        QTest::addColumn<int>("buttons");          // held afterwards

        const QPoint at(100, 880); // (100, 200) from the bottom of a 1080-high screen
        QTest::newRow("shortcut code") << "shortcut" << "one" << at << QList<QByteArray>{ QByteArray::fromHex("110010") }
                                       << QStringList{ "key 16" } << 0;
        // Reports shorter than the first row's three bytes, down to an empty one, give no action.
        QTest::newRow("shortcut short report") << "shortcut" << "one" << at
                                               << QList<QByteArray>{ QByteArray::fromHex("1100"), QByteArray::fromHex("11"), QByteArray() }
                                               << QStringList{ "", "", "" } << 0;
        // On the shortcut device neither this other three-byte report nor the four-byte one gives
        // anything.
        QTest::newRow("shortcut report 18 and its mouse") << "shortcut" << "one" << at
                                                          << QList<QByteArray>{ QByteArray::fromHex("120010"), QByteArray::fromHex("01010503") }
                                                          << QStringList{ "", "" } << 0;
        // Bytes that give a key on the shortcut device are read as a mouse report here: a move
        // plus a button press.
        QTest::newRow("report 17 of another device") << "mouse" << "one" << at << QList<QByteArray>{ QByteArray::fromHex("110010") }
                                                     << QStringList{ "cursor 100,896; press 1 at 100,896" } << 1;
        // A relative report moves the cursor from the start point, here 100,880 to 105,877, and
        // the move action follows at the same spot.
        QTest::newRow("relative move") << "mouse" << "one" << at << QList<QByteArray>{ QByteArray::fromHex("0005fd00") }
                                       << QStringList{ "cursor 105,877; move 0 at 105,877" } << 0;
        // The first report presses; later reports with the button still held give moves with
        // button 0, each adding to the last cursor position, 100 then 101 then 102.
        QTest::newRow("button held over three reports")
            << "mouse" << "one" << at
            << QList<QByteArray>{ QByteArray::fromHex("01000000"), QByteArray::fromHex("01010000"), QByteArray::fromHex("01010000") }
            << QStringList{ "cursor 100,880; press 1 at 100,880", "cursor 101,880; move 0 at 101,880",
                            "cursor 102,880; move 0 at 102,880" }
            << 1;
        QTest::newRow("button released") << "mouse" << "one" << at
                                         << QList<QByteArray>{ QByteArray::fromHex("04000000"), QByteArray::fromHex("00000000") }
                                         << QStringList{ "cursor 100,880; press 4 at 100,880", "cursor 100,880; release 4 at 100,880" } << 0;
        // Two buttons in one report yield a single press action, for mask 2, yet both stay held,
        // as the final mask of 3 shows.
        QTest::newRow("two buttons: the last change counts") << "mouse" << "one" << at
                                                             << QList<QByteArray>{ QByteArray::fromHex("03000000") }
                                                             << QStringList{ "cursor 100,880; press 2 at 100,880" } << 3;
        // Too short to carry a position, so no action comes out, yet the button state is still
        // taken up and mask 1 stays held.
        QTest::newRow("short mouse report: no position") << "mouse" << "one" << at << QList<QByteArray>{ QByteArray::fromHex("0105") }
                                                         << QStringList{ "" } << 1;
        // A device with buttons and no axes records the state and gives no action.
        QTest::newRow("buttons only") << "buttons" << "one" << at << QList<QByteArray>{ QByteArray::fromHex("01") }
                                      << QStringList{ "" } << 1;
        // Absolute pen coordinates are scaled onto the primary screen; 16384 on both axes lands at
        // 960,540, its centre.
        QTest::newRow("absolute tablet") << "pen" << "one" << at << QList<QByteArray>{ penReport(4, 16384, 16384, 0) }
                                         << QStringList{ "cursor 960,540; move 0 at 960,540" } << 0;
        // Switch value 5 is tip plus in range: without pressure it is only a move, pressure makes
        // it a press, held pressure a move, and dropping to 4 a release.
        QTest::newRow("pen tip without pressure, then with, then lifted")
            << "pen" << "one" << at
            << QList<QByteArray>{ penReport(5, 0, 0, 0), penReport(5, 0, 0, 10), penReport(5, 0, 0, 10), penReport(4, 0, 0, 0) }
            << QStringList{ "cursor 0,0; move 0 at 0,0", "cursor 0,0; press 1 at 0,0", "cursor 0,0; move 0 at 0,0",
                            "cursor 0,0; release 1 at 0,0" }
            << 0;
        // Adding the barrel, value 7, while the tip is down releases button 1 and presses button 2
        // within one report; 2 is left held.
        QTest::newRow("barrel while the tip is down")
            << "pen" << "one" << at << QList<QByteArray>{ penReport(5, 0, 0, 10), penReport(7, 0, 0, 10) }
            << QStringList{ "cursor 0,0; press 1 at 0,0", "release 1 at 0,0; cursor 0,0; press 2 at 0,0" } << 2;
        // Barrel with no tip gives button 4, not the 2 it gives while the tip is down.
        QTest::newRow("barrel alone") << "pen" << "one" << at << QList<QByteArray>{ penReport(6, 0, 0, 0) }
                                      << QStringList{ "cursor 0,0; press 4 at 0,0" } << 4;
        // Without the in-range bit, the tip and pressure are ignored and only a move comes out.
        QTest::newRow("pen out of range changes nothing") << "pen" << "one" << at << QList<QByteArray>{ penReport(1, 0, 0, 10) }
                                                          << QStringList{ "cursor 0,0; move 0 at 0,0" } << 0;
        // Values beyond the descriptor's range are limited to the last pixel of the primary
        // screen, 1919,1079.
        QTest::newRow("absolute beyond the range is kept on screen")
            << "wide" << "one" << at << QList<QByteArray>{ QByteArray::fromHex("ffffff7fffffff7f") }
            << QStringList{ "cursor 1919,1079; move 0 at 1919,1079" } << 0;
        // A relative move may cross onto the second screen: 1915 + 10 = 1925.
        QTest::newRow("relative across to the right screen") << "mouse" << "right" << QPoint(1915, 500)
                                                             << QList<QByteArray>{ QByteArray::fromHex("000a0000") }
                                                             << QStringList{ "cursor 1925,500; move 0 at 1925,500" } << 0;
        // With only one screen, a relative move past the right edge is kept as it is, not pulled
        // back.
        QTest::newRow("relative off every screen is not limited") << "mouse" << "one" << QPoint(1915, 500)
                                                                  << QList<QByteArray>{ QByteArray::fromHex("000a0000") }
                                                                  << QStringList{ "cursor 1925,500; move 0 at 1925,500" } << 0;
        // 1075 + 10 = 1085, which lies on the screen below.
        QTest::newRow("relative down onto the screen below") << "mouse" << "below" << QPoint(100, 1075)
                                                             << QList<QByteArray>{ QByteArray::fromHex("00000a00") }
                                                             << QStringList{ "cursor 100,1085; move 0 at 100,1085" } << 0;
        // From 2000,700, a move of 10 left and 10 up gives 1990,690, still on the smaller second
        // screen.
        QTest::newRow("relative on a smaller second screen") << "mouse" << "right-small" << QPoint(2000, 700)
                                                             << QList<QByteArray>{ QByteArray::fromHex("00f6f600") }
                                                             << QStringList{ "cursor 1990,690; move 0 at 1990,690" } << 0;
    }
    // clang-format on

    void reports()
    {
        QFETCH(QString, kind);
        QFETCH(QString, layout);
        QFETCH(QPoint, pointer);
        QFETCH(QList<QByteArray>, reports);
        QFETCH(QStringList, expected);
        QFETCH(int, buttons);
        ClHidReportInterpreter interpreter;
        auto dev = device(kind);
        QVERIFY(dev);
        stInputScreens sc = screens(layout, pointer);
        for (int i = 0; i < reports.size(); ++i) {
            const std::vector<stHidAction> vec = interpreter.interpret(*dev, reports.at(i), sc);
            QCOMPARE(text(vec), expected.at(i));
            // The next report starts where this one moved the cursor.
            for (const stHidAction& a : vec) {
                if (a.eKind == stHidAction::eMOVE_CURSOR)
                    sc = screens(layout, a.clPos);
            }
        }
        // Mask of the buttons still held after the last report.
        QCOMPARE(int(interpreter.buttonState()), buttons);
    }

    void origin()
    {
        // A primary screen that does not sit at (0, 0): positions come out in global coordinates.
        ClHidReportInterpreter interpreter;
        auto dev = device("mouse");
        // Primary at (100, 50), no second screen, pointer at (200, 150): a relative move of 5 on
        // each axis gives 205,155 in global coordinates.
        const stInputScreens sc = ClInputScreens::fromGeometry(QRect(100, 50, 800, 600), QRect(), QPoint(200, 150));
        QCOMPARE(text(interpreter.interpret(*dev, QByteArray::fromHex("00050500"), sc)),
                 QString("cursor 205,155; move 0 at 205,155"));
    }

    void listenedKinds()
    {
        QVERIFY(ClHidReportInterpreter::isListened(0x01, 0x01));
        QVERIFY(ClHidReportInterpreter::isListened(0x01, 0x02));
        QVERIFY(ClHidReportInterpreter::isListened(0x0D, 0x02));
        // Only the listed pairs are accepted; the keyboard and touch-screen pairs are refused.
        QVERIFY(!ClHidReportInterpreter::isListened(0x01, 0x06)); // keyboard
        QVERIFY(!ClHidReportInterpreter::isListened(0x0D, 0x04)); // touch screen
    }

    void axisRange()
    {
        QCOMPARE(ClHidReportInterpreter::axisRange(-127, 127), 0);
        QCOMPARE(ClHidReportInterpreter::axisRange(0, 32767), 32767);
        QCOMPARE(ClHidReportInterpreter::axisRange(0, 0), 0);
        // The widest 32-bit span, 2147483647 − (−2147483648) = 4294967295, does not fit in 32
        // bits, so the result must be 64-bit.
        QCOMPARE(ClHidReportInterpreter::axisRange(-2147483648LL, 2147483647LL), 4294967295LL);
    }
};

// QTEST_APPLESS_MAIN creates no application object, so nothing in these tests may need one.
QTEST_APPLESS_MAIN(TstHidInterpreter)
#include "tst_hidinterpreter.moc"
