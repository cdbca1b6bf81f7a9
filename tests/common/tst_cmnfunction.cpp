/*
 * Exercises the content-folder, default-background and favourite-list helpers against real files
 * inside one temporary directory. initTestCase routes settings into that directory once. init then
 * wipes the whole tree before every test, recreates the home folder, points HOME at it and drops
 * the save-folder setting, so each test starts from an empty home with no RecPath. The small path
 * helpers derive the expected family, background and list paths from that home, and
 * writeFile/readFile build and inspect fixtures. Each data-driven test pairs a _data slot with the
 * slot of the same name through QFETCH.
 */
#include "ClSetting.h"
#include "CmnFunction.h"
#include "SettingsSandbox.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Content folders, default backgrounds and the favourite-background list on real files in a private home.
class TstCmnFunction : public QObject
{
    Q_OBJECT
private:
    // Root of every path the tests touch; QTemporaryDir removes it with its contents when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    QString home() const { return m_dir.path() + "/home"; }
    // Family folder the helpers create under the content root; the tests expect rec, favorite and
    // MyBackground inside it.
    QString family() const { return home() + "/TAVO Orvane Suite"; }
    QString bgFolder() const { return family() + "/MyBackground/"; }
    // The list sits inside the background folder, so full-path reads resolve relative entries
    // against bgFolder().
    QString listFile() const { return bgFolder() + "favoriteBG.fvl"; }

    // Creates missing parent folders so fixtures can be written at any depth, and truncates so
    // shorter content fully replaces older content; a failed QVERIFY here returns only from this
    // helper, and the calling test goes on.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // Returns a marker instead of an empty array so a missing file never compares equal to an
        // expected empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Must run before any test reads or writes a setting, so nothing touches the real user
        // configuration.
        useSettingsSandbox(m_dir.path() + "/config", m_dir.path() + "/system.plist");
    }

    void init()
    {
        // Removes the temporary tree itself, including anything written under it, then rebuilds
        // only the home folder, so no folder, list or fixture from one test is seen by the next.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(home());
        // With no save-folder setting the helpers resolve under HOME, as foldersUnderHome checks,
        // so this keeps them inside the temporary tree.
        qputenv("HOME", QFile::encodeName(home()));
        // Tests that need a save folder set one themselves; all others get the home default.
        ClSetting().remove("env/RecPath");
    }

    void foldersUnderHome()
    {
        // With no save-folder setting the content root is the home folder itself.
        QCOMPARE(getFolderPathPXG(), home());
        // With false the record folder is only looked up, and a missing folder gives an empty
        // string rather than a path.
        QCOMPARE(getFolderPathDefault(false), QString());
        QVERIFY(!QFileInfo::exists(family() + "/rec"));
        // With true the folder is made and its path returned; the following false call then finds
        // it.
        QCOMPARE(getFolderPathDefault(true), family() + "/rec");
        QVERIFY(QFileInfo(family() + "/rec").isDir());
        QCOMPARE(getFolderPathDefault(false), family() + "/rec");
        QCOMPARE(getFolderPathFavorite(true), family() + "/favorite");
        QCOMPARE(getFolderPathMyBackground(true), family() + "/MyBackground");
    }

    void recPathSetAndMissing()
    {
        const QString rec = m_dir.path() + "/content/deep";
        ClSetting().setValue("env/RecPath", rec);
        // Until it exists, the home folder is used.
        QCOMPARE(getFolderPathPXG(), home());
        // The setting only takes effect once this has created the configured folder, missing
        // parents included.
        createFolderPXG();
        QVERIFY(QFileInfo(rec).isDir());
        QCOMPARE(getFolderPathPXG(), rec);
        // The family and record folders nest under the configured root exactly as they do under
        // home.
        QCOMPARE(getFolderPathDefault(true), rec + "/TAVO Orvane Suite/rec");
    }

    // A save-folder setting that names a plain file, or a folder that cannot be made: captures and recordings go
    // to the home folder's record folder, and the start-up's folder check says so once, with both paths.
    void recPathFallbackIsLogged_data()
    {
        // The plain/sub row fails because its parent is a regular file, so no folder can be made
        // there.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("what");
        QTest::newRow("plain file") << "plain"
                                    << "which is not a folder";
        QTest::newRow("cannot be made") << "plain/sub"
                                        << "which cannot be made";
    }
    void recPathFallbackIsLogged()
    {
        QFETCH(QString, setting);
        QFETCH(QString, what);
        // Present in both rows: for plain it is the setting itself, for plain/sub it blocks the
        // parent.
        writeFile(m_dir.path() + "/plain", "not a folder");
        const QString named = m_dir.path() + "/" + setting;
        ClSetting().setValue("env/RecPath", named);
        // Static because qInstallMessageHandler takes a plain function pointer, so the lambda
        // cannot capture; clearing it keeps rows independent.
        static QStringList l_lines;
        l_lines.clear();
        // Only warnings are collected; the previous handler is kept so it can be put back.
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
                if (type == QtWarningMsg)
                    l_lines << msg;
            });
        // One folder check and three more lookups: a single expected line proves the fallback is
        // reported by the check alone, not on every lookup.
        createFolderPXG();
        const QString rec = getFolderPathDefault(true);
        getFolderPathPXG();
        getFolderPathDefault(true);
        qInstallMessageHandler(previous);
        // The fallback is the home family's record folder, never anything under the named path.
        QCOMPARE(rec, family() + "/rec");
        // %1 is the setting as stored, %2 the row's reason and %3 the fallback folder.
        QCOMPARE(l_lines,
                 QStringList{QStringLiteral("Content folder: the save folder setting names \"%1\", %2; "
                                            "captures and recordings go to \"%3\"")
                                 .arg(named, what, family() + "/rec")});
        // A setting that names a folder, or none, is no fallback.
        ClSetting().setValue("env/RecPath", m_dir.path() + "/made");
        l_lines.clear();
        // This handler records every message type, so the empty result below means nothing at all
        // was logged for a usable setting or for none.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) { l_lines << msg; });
        createFolderPXG();
        ClSetting().remove("env/RecPath");
        createFolderPXG();
        qInstallMessageHandler(previous);
        QCOMPARE(l_lines, QStringList());
    }

    void recPathWithFinalSlash()
    {
        const QString rec = m_dir.path() + "/content/";
        QDir().mkpath(rec);
        ClSetting().setValue("env/RecPath", rec);
        // The setting ends in a slash, and the result must still hold exactly one separator before
        // the family folder.
        QCOMPARE(getFolderPathFavorite(true), rec + "TAVO Orvane Suite/favorite");
    }

    void folderThatCannotBeMade()
    {
        // The family folder name is taken by a file: no folder, an empty path.
        writeFile(family(), "x");
        // Creation fails, so the true variant returns an empty path rather than one that is not a
        // folder.
        QCOMPARE(getFolderPathDefault(true), QString());
        // Even with nowhere to read from, the list still comes back as four empty slots.
        QCOMPARE(readFavoriteBGList(true), QList<QString>({"", "", "", ""}));
        writeFavoriteBGList(QList<QString>{"a.jpg"}); // nowhere to write: nothing happens
        // The list's folder cannot exist, so its path is empty as well.
        QCOMPARE(favoriteBGListPath(), QString());
    }

    void copyDefaultBackgrounds()
    {
        const QString data = m_dir.path() + "/data";
        // The default backgrounds are copied from the Background folder under this system-scope
        // data path.
        ClSetting().setValue("env/SRSDatasPath", data, QSettings::SystemScope);
        writeFile(data + "/Background/a.jpg", "new a");
        writeFile(data + "/Background/b.png", "new b");
        QDir().mkpath(data + "/Background/sub");
        writeFile(bgFolder() + "default/a.jpg", "user's a");
        // Copies regular files into MyBackground/default, skipping names already there and not
        // recreating subfolders.
        copyDefaultBackground();
        QCOMPARE(readFile(bgFolder() + "default/a.jpg"), QByteArray("user's a")); // not overwritten
        QCOMPARE(readFile(bgFolder() + "default/b.png"), QByteArray("new b"));
        QVERIFY(!QFileInfo::exists(bgFolder() + "default/sub"));
    }

    void commonDataFolderDefault()
    {
        ClSetting().remove("env/SRSDatasPath", QSettings::SystemScope);
        // Where the common data folder lands when no system setting exists.
        const QString def = home() + "/TAVO/TAVOOrvaneSuite";
        // false only computes the default; true also stores it in the system scope, as the next
        // checks show.
        QCOMPARE(getCommonAppDataFolderPath(false), def);
        QVERIFY(ClSetting().getValue("env/SRSDatasPath", QSettings::SystemScope).isNull());
        QCOMPARE(getCommonAppDataFolderPath(true), def);
        QCOMPARE(ClSetting().getValue("env/SRSDatasPath", QSettings::SystemScope).toString(), def);
        // Copying with no setting stores the default too, and a missing source copies nothing.
        ClSetting().remove("env/SRSDatasPath", QSettings::SystemScope);
        copyDefaultBackground();
        QCOMPARE(ClSetting().getValue("env/SRSDatasPath", QSettings::SystemScope).toString(), def);
        QVERIFY(QDir(bgFolder() + "default").isEmpty());
    }

    // clang-format off
    void readList_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("relative");
        QTest::addColumn<QStringList>("full"); // "@" stands for the background folder
        // Always four slots: blank lines keep their place as empty entries.
        const QStringList four = { "default/a.jpg", "", "x/b.png", "default/c.jpg" };
        const QStringList fourFull = { "@default/a.jpg", "", "@x/b.png", "@default/c.jpg" };
        QTest::newRow("line feeds") << QByteArray("default/a.jpg\n\nx/b.png\ndefault/c.jpg\n") << four << fourFull;
        // CRLF endings and backslash separators read the same as line feeds and forward slashes.
        QTest::newRow("CRLF and backslashes") << QByteArray("default\\a.jpg\r\n\r\nx\\b.png\r\ndefault\\c.jpg\r\n") << four << fourFull;
        QTest::newRow("no final line end") << QByteArray("default/a.jpg\n\nx/b.png\ndefault/c.jpg") << four << fourFull;
        // Files with fewer lines are padded with empty slots up to four.
        QTest::newRow("two lines") << QByteArray("a.jpg\nb.jpg\n") << QStringList{ "a.jpg", "b.jpg", "", "" }
                                   << QStringList{ "@a.jpg", "@b.jpg", "", "" };
        // Lines after the fourth are dropped.
        QTest::newRow("six lines") << QByteArray("1\n2\n3\n4\n5\n6\n") << QStringList{ "1", "2", "3", "4" }
                                   << QStringList{ "@1", "@2", "@3", "@4" };
        // The explicit length 9 keeps the NUL byte and what follows it: text after the NUL on that
        // line is lost, and the next line reads normally.
        QTest::newRow("NUL inside a line") << QByteArray("ab\0cd\nef\n", 9) << QStringList{ "ab", "ef", "", "" }
                                           << QStringList{ "@ab", "@ef", "", "" };
        // Entries are read as UTF-8, so names outside ASCII come back intact.
        QTest::newRow("non-ASCII names") << QByteArray("default/黒板.jpg\nfond é.png\n")
                                         << QStringList{ "default/黒板.jpg", "fond é.png", "", "" }
                                         << QStringList{ "@default/黒板.jpg", "@fond é.png", "", "" };
        // Three legacy names under default/ are swapped for other files only when full paths are
        // asked for; the same name outside default/ stays as it is.
        QTest::newRow("legacy names") << QByteArray("default/Graph.ebg\ndefault/HorizontialLine.ebg\ndefault/XYAxis.ebg\nGraph.ebg\n")
                                      << QStringList{ "default/Graph.ebg", "default/HorizontialLine.ebg", "default/XYAxis.ebg", "Graph.ebg" }
                                      << QStringList{ "@default/20180816151427.jpg", "@default/20180816151405.jpg",
                                                      "@default/20180816151425.jpg", "@Graph.ebg" };
        // Absolute entries are never prefixed with the background folder.
        QTest::newRow("absolute path") << QByteArray("/pictures/sky.jpg\n") << QStringList{ "/pictures/sky.jpg", "", "", "" }
                                       << QStringList{ "/pictures/sky.jpg", "", "", "" };
        // An empty file gives four empty slots in both forms.
        QTest::newRow("empty file") << QByteArray() << QStringList{ "", "", "", "" } << QStringList{ "", "", "", "" };
    }
    // clang-format on

    void readList()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, relative);
        QFETCH(QStringList, full);
        writeFile(listFile(), file);
        QCOMPARE(readFavoriteBGList(false), relative);
        // bgFolder() ends with a slash, so "@a.jpg" becomes bgFolder() + "a.jpg"; entries without
        // the marker, empty or absolute, stay unchanged.
        QCOMPARE(readFavoriteBGList(true), full.replaceInStrings(QRegularExpression("^@"), bgFolder()));
    }

    // A missing list file reads as four empty slots.
    void missingListReadsEmpty() { QCOMPARE(readFavoriteBGList(true), QList<QString>({"", "", "", ""})); }

    void writeList()
    {
        // Six entries go in and all six are written: paths inside the background folder become
        // relative, backslashes turn into slashes, an empty entry becomes an empty line, and a
        // path with the folder only in its middle is kept whole.
        writeFavoriteBGList(QList<QString>{bgFolder() + "default/a.jpg", "", "C:\\x\\b.png", "/pictures/sky.jpg",
                                           "/elsewhere" + bgFolder() + "c.jpg", "fond é.png"});
        QCOMPARE(readFile(listFile()),
                 QByteArray("default/a.jpg\n\nC:/x/b.png\n/pictures/sky.jpg\n/elsewhere") + bgFolder().toUtf8()
                     + "c.jpg\nfond é.png\n");
        // The outside path reads back unchanged with full paths.
        QCOMPARE(readFavoriteBGList(true).at(3), QString("/pictures/sky.jpg"));
    }

    void writeDefaultList()
    {
        // The built-in default list has four entries, all under default/.
        writeFavoriteBGList(defaultFavoriteBGList());
        QCOMPARE(readFile(listFile()),
                 QByteArray("default/Background_grid.png\ndefault/Background_line.png\n"
                            "default/Background_graph.png\ndefault/WritingPaper.jpg\n"));
    }

    void moveSlot()
    {
        writeFile(listFile(), "a.jpg\nb.jpg\nc.jpg\n");
        // Slots are numbered 1 to 4: the path is stored relative in slot 4 and cleared from slot
        // 2, where it was before, so it moves rather than appearing twice.
        writeFavoriteBGList(bgFolder() + "b.jpg", 4);
        QCOMPARE(readFavoriteBGList(false), QList<QString>({"a.jpg", "", "c.jpg", "b.jpg"}));
        // A path outside the background folder is stored absolute and simply overwrites slot 1.
        writeFavoriteBGList("/pictures/sky.jpg", 1);
        QCOMPARE(readFavoriteBGList(false), QList<QString>({"/pictures/sky.jpg", "", "c.jpg", "b.jpg"}));
        // Backslashes are turned into slashes before the entry is stored.
        writeFavoriteBGList(bgFolder() + "sub\\d.jpg", 2);
        QCOMPARE(readFavoriteBGList(false), QList<QString>({"/pictures/sky.jpg", "sub/d.jpg", "c.jpg", "b.jpg"}));
    }

    void badSlotChangesNothing()
    {
        writeFile(listFile(), "a.jpg\nb.jpg\n");
        // Slots 0 and 5 are outside 1 to 4, so neither call rewrites the file.
        writeFavoriteBGList(bgFolder() + "x.jpg", 0);
        writeFavoriteBGList(bgFolder() + "x.jpg", 5);
        QCOMPARE(readFile(listFile()), QByteArray("a.jpg\nb.jpg\n"));
    }

    // clang-format off
    void fileNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("withExt");
        QTest::addColumn<QString>("withoutExt");
        QTest::addColumn<QString>("ext");
        // Only the last dot splits off the extension.
        QTest::newRow("double extension") << "a/b/c.tar.gz" << "c.tar.gz" << "c.tar" << "gz";
        QTest::newRow("no extension") << "a/b/c" << "c" << "c" << "";
        // A backslash counts as a separator as well as a slash.
        QTest::newRow("backslashes") << "C:\\x\\y.jpg" << "y.jpg" << "y" << "jpg";
        // A trailing separator leaves no name and no extension.
        QTest::newRow("trailing slash") << "a/b/" << "" << "" << "";
        QTest::newRow("bare name") << "name.png" << "name.png" << "name" << "png";
        QTest::newRow("empty") << "" << "" << "" << "";
    }
    // clang-format on

    void fileNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, withExt);
        QFETCH(QString, withoutExt);
        QFETCH(QString, ext);
        QCOMPARE(getFileName(path, true), withExt);
        QCOMPARE(getFileName(path, false), withoutExt);
        QCOMPARE(getExtension(path), ext);
    }

    void lastOpenedFile()
    {
        // Empty before any file has been recorded.
        QCOMPARE(getLastOpenedFile(), QString());
        setLastOpenedFile("/p/q.jpg");
        QCOMPARE(getLastOpenedFile(), QString("/p/q.jpg"));
    }

    void monitorChoice()
    {
        // Per these cases: when the primary is wanted its index is returned; otherwise the first
        // screen that is not the primary, or the primary when it is the only screen, so (false, 2,
        // 3) gives 0 and (false, 0, 2) gives 1.
        QCOMPARE(chooseMonitorIndex(true, 2, 3), 2);
        QCOMPARE(chooseMonitorIndex(false, 2, 3), 0);
        QCOMPARE(chooseMonitorIndex(false, 0, 2), 1);
        QCOMPARE(chooseMonitorIndex(false, 0, 1), 0);
        // One screen: it is used whatever the setting says.
        ClSetting().setValue("env/UsePrimaryMonitor", false);
        QCOMPARE(getUseMonitorInfo(QApplication::desktop()), QGuiApplication::primaryScreen()->geometry());
        // A null desktop gives an empty rectangle instead of a screen's geometry.
        QCOMPARE(getUseMonitorInfo(nullptr), QRect());
    }
};

// QTEST_MAIN creates a QApplication, which the desktop and screen queries in monitorChoice need.
QTEST_MAIN(TstCmnFunction)
#include "tst_cmnfunction.moc"
