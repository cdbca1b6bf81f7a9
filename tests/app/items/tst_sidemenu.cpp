// The side menu's favourite-background buttons: pictures framed at 70 %, the numbered empty picture, the
// built-in pictures of the default backgrounds, and the slots kept while their file stays.
#include "ClCustomBackground.h"
#include "ClSetting.h"
#include "ClSideMenu.h"
#include "CmnFunction.h"
#include "SettingsSandbox.h"
#include "ViewerResources.h"

#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QImage solid(int w, int h, QColor c)
{
    // ARGB32 keeps exact colours, so boxOf can match pixels with ==.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

// Bounding box of the pixels of one colour.
QRect boxOf(const QImage& img, QColor c)
{
    // A default QRect is invalid, and stays so if no pixel matches; the tests use an invalid box
    // to mean "this colour is absent". The match is exact, so blended edge pixels are not counted.
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixelColor(x, y) == c)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TstSideMenu : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // The favourite-background folder, set once in initTestCase; every list entry and test picture
    // lives here.
    QString m_bg;

    void writeList(const QStringList& lines)
    {
        // Truncate replaces any list left by an earlier test. Entries are joined one per line with
        // a trailing newline, and empty strings give empty lines.
        QFile f(m_bg + "/favoriteBG.fvl");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join('\n').toUtf8() + '\n');
    }

    QString picture(const QString& name, QColor c, QSize size = QSize(40, 30))
    {
        const QString path = m_bg + '/' + name;
        // The parent folders are created first, so names such as "default/Background_line.png" can
        // be saved.
        QDir().mkpath(QFileInfo(path).path());
        solid(size.width(), size.height(), c).save(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        // Resources are registered first so that ":/" paths load. RecPath is set before the
        // background folder is requested, and the folder path must not be empty.
        initViewerResources();
        QVERIFY(m_dir.isValid());
        useSettingsSandbox(m_dir.path() + "/config");
        ClSetting().setValue("env/RecPath", m_dir.path());
        m_bg = getFolderPathMyBackground(true);
        QVERIFY(!m_bg.isEmpty());
    }

    void framedAtSeventyPercent()
    {
        // The frame is 100 × 100. A 400 × 200 picture scaled to 70 % of the width keeps its 2:1
        // ratio as 70 × 35, and centring gives x = (100 − 70) / 2 = 15 and y = (100 − 35) / 2 =
        // 32.5, truncated to 32.
        QCOMPARE(QImage(":/Side_def/blank_def").size(), QSize(100, 100));
        ClCustomBackground b;
        b.setIndexNumber(1);
        b.setButtonPicture(QPixmap::fromImage(solid(400, 200, Qt::red)));
        QCOMPARE(boxOf(b.normalPicture().toImage(), Qt::red), QRect(15, 32, 70, 35));
        QCOMPARE(boxOf(b.pressedPicture().toImage(), Qt::red), QRect(15, 32, 70, 35));
        // Both pictures hold the same red area but differ elsewhere.
        QVERIFY(b.normalPicture().toImage() != b.pressedPicture().toImage());
    }

    void emptySlotsShowTheirNumber()
    {
        writeList({picture("one.png", Qt::red), picture("two.png", Qt::blue)});
        ClSideMenu menu;
        QSignalSpy spy(&menu, &ClSideMenu::sigBackgroundImage);
        QVERIFY(menu.initialize());
        // Five signals come although the list has two entries, one per button slot; argument 3 is
        // the file path, empty for slots with no picture.
        QCOMPARE(spy.count(), 5);
        QCOMPARE(spy.at(0).at(3).toString(), m_bg + "/one.png");
        QCOMPARE(spy.at(1).at(3).toString(), m_bg + "/two.png");
        QCOMPARE(spy.at(2).at(3).toString(), QString());
        const QImage empty(":/Side_def/Empty_def");
        const QImage three = spy.at(2).at(1).value<QImage>();
        const QImage four = spy.at(3).at(1).value<QImage>();
        QCOMPARE(three.size(), empty.size());
        // The number is drawn in white on the empty picture, differently for each slot.
        QVERIFY(three.convertToFormat(QImage::Format_ARGB32) != empty.convertToFormat(QImage::Format_ARGB32));
        QVERIFY(three != four);
        QVERIFY(boxOf(three, Qt::white).isValid());
        QVERIFY(boxOf(spy.at(0).at(1).value<QImage>(), Qt::red).isValid());
        // Argument 2 also carries the picture, here the blue of the second entry.
        QVERIFY(boxOf(spy.at(1).at(2).value<QImage>(), Qt::blue).isValid());
        // Slot 4 has no number.
        QVERIFY(!boxOf(spy.at(4).at(1).value<QImage>(), Qt::white).isValid());
    }

    void defaultBackgroundsUseBuiltInPictures()
    {
        const QString line = picture("default/Background_line.png", Qt::green, QSize(400, 300));
        writeList({"default/Background_line.png", picture("WritingPaper_fr.jpg", Qt::green), "", ""});
        ClSideMenu menu;
        QSignalSpy spy(&menu, &ClSideMenu::sigBackgroundImage);
        menu.initialize();
        // The signal still reports the real file path, even though the button shows a built-in
        // picture.
        QCOMPARE(spy.at(0).at(3).toString(), line);
        ClCustomBackground expected;
        expected.setButtonPicture(QPixmap(":/background/HorizontialLine"));
        QCOMPARE(spy.at(0).at(1).value<QImage>(), expected.normalPicture().toImage());
        // The green file content does not appear: the button is identical to the built-in
        // horizontal-line picture run through ClCustomBackground's framing.
        QVERIFY(!boxOf(spy.at(0).at(1).value<QImage>(), Qt::green).isValid());
        ClCustomBackground french;
        french.setButtonPicture(QPixmap(":/background/WritingPaper_fr"));
        QCOMPARE(spy.at(1).at(1).value<QImage>(), french.normalPicture().toImage());
    }

    // clang-format off
    void builtInTable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The lookup goes by file name alone (with or without a "default" folder) and is
        // case-sensitive. Names outside the table give an empty string.
        QTest::newRow("grid") << "/x/default/Background_grid.jpg" << ":/background/Graph";
        QTest::newRow("graph") << "/x/Background_graph.png" << ":/background/XYAxis";
        QTest::newRow("writing paper") << "/x/WritingPaper.jpg" << ":/background/WritingPaper";
        QTest::newRow("tab 01") << "/x/20100317_Tab_background_01.png" << ":/background/background_01";
        QTest::newRow("tab 04") << "/x/20100317_Tab_background_04.png" << ":/background/background_04";
        QTest::newRow("case matters") << "/x/background_grid.jpg" << "";
        QTest::newRow("own picture") << "/x/holiday.jpg" << "";
    }
    // clang-format on

    void builtInTable()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ClCustomBackground::builtInPicture(path), expected);
        if (!expected.isEmpty())
            QVERIFY(!QImage(expected).isNull());
    }

    void missingOrUnreadableFilesShowTheEmptyPicture()
    {
        const QString broken = m_bg + "/broken.png";
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        // A missing file and a file with bytes that are not an image are treated alike: an empty
        // path and the numbered empty picture.
        writeList({m_bg + "/gone.png", broken, "", ""});
        ClSideMenu menu;
        QSignalSpy spy(&menu, &ClSideMenu::sigBackgroundImage);
        menu.initialize();
        QCOMPARE(spy.at(0).at(3).toString(), QString());
        QCOMPARE(spy.at(1).at(3).toString(), QString());
        QVERIFY(boxOf(spy.at(1).at(1).value<QImage>(), Qt::white).isValid());
        // The list itself is not changed.
        QCOMPARE(readFavoriteBGList(true).at(0), m_bg + "/gone.png");
    }

    void unchangedSlotsAreKept()
    {
        const QString path = picture("keep.png", Qt::red);
        writeList({path, "", "", ""});
        ClSideMenu menu;
        // getBGPath fills the slots without initialize. A slot is reloaded only when its path
        // changes or its file disappears, which the pixmap cacheKey reveals: overwriting the same
        // file keeps the key, and a new path changes it.
        menu.getBGPath();
        const qint64 key = menu.slotAt(0).normalPicture().cacheKey();
        solid(40, 30, Qt::blue).save(path); // same path, file still there: the slot is not read again
        menu.getBGPath();
        QCOMPARE(menu.slotAt(0).normalPicture().cacheKey(), key);
        writeList({picture("other.png", Qt::blue), "", "", ""});
        menu.getBGPath();
        QVERIFY(menu.slotAt(0).normalPicture().cacheKey() != key);
    }

    void lastOpenedPictureInSlotFour()
    {
        const QString path = picture("opened.png", Qt::magenta);
        // Slot 4 holds the last opened file. It is cleared at the end so later tests do not see
        // it.
        setLastOpenedFile(path);
        ClSideMenu menu;
        QSignalSpy spy(&menu, &ClSideMenu::sigBackgroundImage);
        menu.initialize();
        QCOMPARE(spy.at(4).at(3).toString(), path);
        setLastOpenedFile(QString());
    }

    void reloadCommands()
    {
        ClSideMenu menu;
        QSignalSpy spy(&menu, &ClSideMenu::sigBackgroundImage);
        // Each reload command emits one signal per slot, five each, even without a prior
        // initialize; other commands emit none.
        menu.slotRecvCmd(TvCmd::make(TvCmdId::BG_RELOAD));
        QCOMPARE(spy.count(), 5);
        menu.slotRecvCmd(TvCmd::make(TvCmdId::BG_RELOAD2));
        QCOMPARE(spy.count(), 10);
        menu.slotRecvCmd(TvCmd::make(TvCmdId::MODE_CAMERA));
        QCOMPARE(spy.count(), 10);
    }
};

QTEST_MAIN(TstSideMenu)
#include "tst_sidemenu.moc"
