// Pen, marker and mode state: what an empty store gives, the colour and width tables as stored, the mode and
// eraser commands.
#include "ClMenuSub.h"
#include "ClSetting.h"
#include "SettingsSandbox.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TstMenuSub : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    static QStringList state(const ClMenuSub& m)
    {
        return {m.penColor(), m.penWidth(), m.markerColor(), m.markerWidth(), m.eraser(), m.mode(), m.skinType()};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useSettingsSandbox(m_dir.path());
    }

    void init()
    {
        for (const char* key : {"Component/Setting/SRSPen1", "Component/Setting/SRSPen2", "env/dial_skin"})
            ClSetting().remove(key);
    }

    void defaultsFromAnEmptyStore()
    {
        ClMenuSub m;
        QCOMPARE(state(m), (QStringList{"red", "3", "black", "3", "object", "wb", "Dial_def"}));
        QVERIFY(m.showContents());
        // The defaults are written back.
        QCOMPARE(ClSetting().getValue("Component/Setting/SRSPen1/Color").toUInt(), 0xFFF01510u);
        // The constructor stores the default marker colour as well as the pen colour, which is why
        // init must clear both groups before each test.
        QCOMPARE(ClSetting().getValue("Component/Setting/SRSPen2/Color").toUInt(), 0xFF000000u);
    }

    // clang-format off
    void storedChoices_data()
    {
        // The cmd and param columns go to slotReqSendCmd, key is relative to Component/Setting,
        // stored is the number expected in the store afterwards, and readBack is what a fresh
        // instance reports.
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("readBack");
        // The same colour word stores a different number for the marker than for the pen, so the
        // pen and marker colour tables are checked row by row rather than shared.
        QTest::newRow("marker yellow") << "marker" << "yellow" << "SRSPen2/Color" << QVariant(2164256001u) << "yellow";
        QTest::newRow("pen yellow") << "pen" << "yellow" << "SRSPen1/Color" << QVariant(4294962433u) << "yellow";
        QTest::newRow("pen blue") << "pen" << "blue" << "SRSPen1/Color" << QVariant(0xFF0233BEu) << "blue";
        QTest::newRow("marker white") << "marker" << "white" << "SRSPen2/Color" << QVariant(0x80FFFFFFu) << "white";
        // Width words are not stored as their own number: pen 5 becomes 10, pen 1 becomes 2,
        // marker 4 becomes 25 and marker 2 becomes 7, and a new instance maps each back to its
        // word.
        QTest::newRow("pen width 5") << "pen" << "5" << "SRSPen1/Thickness" << QVariant(10) << "5";
        QTest::newRow("pen width 1") << "pen" << "1" << "SRSPen1/Thickness" << QVariant(2) << "1";
        QTest::newRow("marker width 4") << "marker" << "4" << "SRSPen2/Thickness" << QVariant(25) << "4";
        QTest::newRow("marker width 2") << "marker" << "2" << "SRSPen2/Thickness" << QVariant(7) << "2";
    }
    // clang-format on

    void storedChoices()
    {
        QFETCH(QString, cmd);
        QFETCH(QString, param);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, readBack);
        ClMenuSub dial;
        QSignalSpy changed(&dial, &ClMenuSub::changed);
        dial.slotReqSendCmd(cmd, param);
        // A pen or marker choice only writes the store; it raises no changed signal on the
        // instance that received it.
        QCOMPARE(changed.count(), 0);
        // Both sides are compared as qlonglong so that a stored unsigned colour and a stored int
        // thickness compare by value, whatever variant type the store returns.
        QCOMPARE(ClSetting().getValue("Component/Setting/" + key).toLongLong(), stored.toLongLong());
        // An instance made later (another window, the next start) reads the choice.
        ClMenuSub next;
        // The getter is chosen from the key suffix and the command: a Color key with "pen" reads
        // penColor, a Thickness key with "marker" reads markerWidth.
        const bool color = key.endsWith("Color");
        const bool pen = cmd == "pen";
        QCOMPARE(color ? (pen ? next.penColor() : next.markerColor()) : (pen ? next.penWidth() : next.markerWidth()),
                 readBack);
    }

    void unknownWordsStoreNothing()
    {
        ClMenuSub m;
        // The baseline is read after construction, so it already holds whatever default the
        // constructor wrote; the commands must leave it untouched.
        const QVariant before = ClSetting().getValue("Component/Setting/SRSPen1/Color");
        m.slotReqSendCmd("pen", "green");
        m.slotReqSendCmd("pen", "6");
        m.slotReqSendCmd("eraser", "red");
        QCOMPARE(ClSetting().getValue("Component/Setting/SRSPen1/Color"), before);
        // The width check accepts either an absent or an empty value, since init removed the key
        // and the "6" command must not create it.
        QVERIFY(!ClSetting().getValue("Component/Setting/SRSPen1/Thickness").isValid()
                || ClSetting().getValue("Component/Setting/SRSPen1/Thickness").toString().isEmpty());
    }

    void storedValuesWithoutAWord_data()
    {
        QTest::addColumn<QVariant>("thickness");
        QTest::addColumn<QVariant>("color");
        QTest::addColumn<QStringList>("expected");
        // The expectations show how unmatched numbers are read. 18 with an unknown colour gives
        // red and 3. 0x10F01510 differs from the default red 0xFFF01510 only in its top byte and
        // still reads as red. 25 reads as "4" for the pen, the number the marker table uses for
        // width 4.
        QTest::newRow("18 and green") << QVariant(18) << QVariant(0xFF00FF00u) << QStringList{"red", "3"};
        QTest::newRow("3 and white") << QVariant(3) << QVariant(0xFFFFFFFFu) << QStringList{"white", "3"};
        QTest::newRow("25, alpha ignored") << QVariant(25) << QVariant(0x10F01510u) << QStringList{"red", "4"};
    }

    void storedValuesWithoutAWord()
    {
        QFETCH(QVariant, thickness);
        QFETCH(QVariant, color);
        QFETCH(QStringList, expected);
        // The values are written before the instance is built, because the instance reads the
        // store when it is constructed.
        ClSetting().setValue("Component/Setting/SRSPen1/Thickness", thickness);
        ClSetting().setValue("Component/Setting/SRSPen1/Color", color);
        ClMenuSub m;
        QCOMPARE((QStringList{m.penColor(), m.penWidth()}), expected);
    }

    void skin_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // Only the exact value "skin" selects Dial_skin; "Skin" differs only in case and falls
        // back to Dial_def, as does a missing key.
        QTest::newRow("skin") << QVariant("skin") << "Dial_skin";
        QTest::newRow("def") << QVariant("def") << "Dial_def";
        QTest::newRow("Skin") << QVariant("Skin") << "Dial_def";
        QTest::newRow("absent") << QVariant() << "Dial_def";
    }

    void skin()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        // The absent row writes nothing and relies on init having removed env/dial_skin.
        if (value.isValid())
            ClSetting().setValue("env/dial_skin", value);
        QCOMPARE(ClMenuSub().skinType(), expected);
    }

    void modeWords()
    {
        ClMenuSub m;
        QSignalSpy changed(&m, &ClMenuSub::changed);
        // Through slotReqSendCmd the mode word "pc" is taken, while "camera" is ignored and the
        // mode stays pc; neither emits changed.
        m.slotReqSendCmd("mode", "pc");
        QCOMPARE(m.mode(), QString("pc"));
        m.slotReqSendCmd("mode", "camera");
        QCOMPARE(m.mode(), QString("pc"));
        QCOMPARE(changed.count(), 0);
    }

    void commands()
    {
        ClMenuSub m;
        QSignalSpy changed(&m, &ClMenuSub::changed);
        // PARAM1 is added only for a valid QVariant, so a command sent with no parameter differs
        // from one carrying a value.
        auto send = [&m](const char* id, const QVariant& param = QVariant()) {
            TV_CMD cmd = TvCmd::make(id);
            if (param.isValid())
                cmd.insert(TvCmdKey::PARAM1, param);
            m.slotRecvCmd(cmd);
        };
        send(TvCmdId::MODE_CAMERA);
        QCOMPARE(m.mode(), QString("camera"));
        // Sending the mode the instance already has emits nothing, so the count stays at 1.
        send(TvCmdId::MODE_CAMERA);
        QCOMPARE(changed.count(), 1);
        send(TvCmdId::MODE_PCDRAW);
        QCOMPARE(m.mode(), QString("pcdraw"));
        send(TvCmdId::MODE_IMAGE, QString("file.png")); // a picture opened from the browser: back to the board
        QCOMPARE(m.mode(), QString("wb"));
        // Of pcdraw and the image command with a file name, only one raised changed: the count
        // goes from 1 to 2.
        QCOMPARE(changed.count(), 2);
        send(TvCmdId::MODE_IMAGE);
        QCOMPARE(m.mode(), QString("image"));
        // Without a file name, MODE_IMAGE switches to image mode and emits once.
        QCOMPARE(changed.count(), 3);
        send(TvCmdId::MODE_WHITEBOARD);
        QCOMPARE(m.mode(), QString("wb"));
        send(TvCmdId::ERASER_KIND, 2);
        QCOMPARE(m.eraser(), QString("all"));
        send(TvCmdId::ERASER_KIND, 1);
        QCOMPARE(m.eraser(), QString("object"));
        // The whiteboard command and the two eraser commands each emit once: 3 + 3 = 6.
        // ERASER_KIND 2 means "all" and 1 means "object".
        QCOMPARE(changed.count(), 6);
        send(TvCmdId::REC_START);
        // A command outside the mode and eraser set leaves the count unchanged.
        QCOMPARE(changed.count(), 6);
    }
};

QTEST_MAIN(TstMenuSub)
#include "tst_menusub.moc"
