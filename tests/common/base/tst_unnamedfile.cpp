#include "ClUnnamedFile.h"
#include "UnnamedFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void plant(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    f.write(bytes);
}

} // namespace

// Runs a second time under a preload library that refuses O_TMPFILE, where each way of naming is tried again.
class TstUnnamedFile : public QObject
{
    Q_OBJECT
private:
    static void addModes()
    {
        QTest::addColumn<int>("elsewhere");
        QTest::newRow("name at once elsewhere") << int(ClUnnamedFile::eNAME_AT_ONCE);
        QTest::newRow("temporary name elsewhere") << int(ClUnnamedFile::eTEMPORARY_NAME);
    }
    // Whether the file carries its name before it is published.
    static bool namedAtOnce(const QString& folder, int elsewhere)
    {
        return !unnamedFilesIn(folder) && elsewhere == ClUnnamedFile::eNAME_AT_ONCE;
    }

private slots:
    // Written, then published: before, nobody sees it under a name (only a hidden temporary one, or the name itself
    // where it is taken at once); after, it holds what was written under the free name it was opened for.
    void publishedWhole_data() { addModes(); }
    void publishedWhole()
    {
        QFETCH(int, elsewhere);
        QTemporaryDir dir;
        const QString wanted = dir.filePath("shot.jpg");
        plant(wanted, "theirs");
        ClUnnamedFile file;
        QVERIFY(file.open(wanted, ClUnnamedFile::eElsewhere(elsewhere)));
        QCOMPARE(file.name(), dir.filePath("shot_1.jpg"));
        QCOMPARE(file.file().write("ours"), qint64(4));
        const QStringList seen = entries(dir.path());
        if (namedAtOnce(dir.path(), elsewhere)) {
            QVERIFY(file.isNamed());
            QCOMPARE(seen, (QStringList{"shot.jpg", "shot_1.jpg"}));
        } else {
            QVERIFY(!file.isNamed());
            const int hidden = unnamedFilesIn(dir.path()) ? 0 : 1;
            QCOMPARE(seen.size(), 1 + hidden);
            QVERIFY(!seen.contains("shot_1.jpg"));
        }
        QVERIFY(file.publish());
        QVERIFY(file.isNamed());
        file.close();
        QCOMPARE(entries(dir.path()), (QStringList{"shot.jpg", "shot_1.jpg"}));
        QCOMPARE(contents(wanted), QByteArray("theirs"));
        QCOMPARE(contents(dir.filePath("shot_1.jpg")), QByteArray("ours"));
    }

    // A name taken between the opening and the publishing is never replaced: the next free one serves.
    void nameTakenMeanwhile_data() { addModes(); }
    void nameTakenMeanwhile()
    {
        QFETCH(int, elsewhere);
        QTemporaryDir dir;
        const QString wanted = dir.filePath("rec.avi");
        ClUnnamedFile file;
        QVERIFY(file.open(wanted, ClUnnamedFile::eElsewhere(elsewhere)));
        file.file().write("ours");
        if (namedAtOnce(dir.path(), elsewhere))
            QSKIP("the name is taken when the file is made");
        plant(wanted, "theirs");
        plant(dir.filePath("rec_1.avi"), "theirs too");
        QVERIFY(file.publish());
        QCOMPARE(file.name(), dir.filePath("rec_2.avi"));
        file.close();
        QCOMPARE(contents(wanted), QByteArray("theirs"));
        QCOMPARE(contents(dir.filePath("rec_1.avi")), QByteArray("theirs too"));
        QCOMPARE(contents(dir.filePath("rec_2.avi")), QByteArray("ours"));
        QCOMPARE(entries(dir.path()).size(), 3);
    }

    // What is given up leaves nothing behind: discarded before or after its name, or closed without one.
    void nothingLeft_data()
    {
        QTest::addColumn<int>("elsewhere");
        QTest::addColumn<QString>("end");
        for (const char* end : {"discard", "discard published", "close"}) {
            QTest::addRow("%s, name at once elsewhere", end) << int(ClUnnamedFile::eNAME_AT_ONCE) << end;
            QTest::addRow("%s, temporary name elsewhere", end) << int(ClUnnamedFile::eTEMPORARY_NAME) << end;
        }
    }
    void nothingLeft()
    {
        QFETCH(int, elsewhere);
        QFETCH(QString, end);
        QTemporaryDir dir;
        ClUnnamedFile file;
        QVERIFY(file.open(dir.filePath("gone.avi"), ClUnnamedFile::eElsewhere(elsewhere)));
        file.file().write("bytes");
        if (end == "discard published")
            QVERIFY(file.publish());
        if (end == "close") {
            if (namedAtOnce(dir.path(), elsewhere))
                QSKIP("a file named when made keeps its name");
            file.close();
        } else {
            file.discard();
        }
        QVERIFY(!file.isOpen());
        QCOMPARE(file.name(), QString());
        QCOMPARE(entries(dir.path()), QStringList());
    }

    // A named file whose folder was removed has lost its name; one not yet named has none to lose.
    void lostName()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("sub");
        QVERIFY(QDir().mkpath(folder));
        ClUnnamedFile file;
        QVERIFY(file.open(folder + "/a.avi", ClUnnamedFile::eTEMPORARY_NAME));
        QVERIFY(!file.nameLost());
        QVERIFY(file.publish());
        QVERIFY(!file.nameLost());
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(file.nameLost());
        QCOMPARE(file.file().write("still"), qint64(5));
    }

    // No file where the folder is missing or cannot be written; nothing is made anywhere else.
    void refusedFolders()
    {
        QTemporaryDir dir;
        ClUnnamedFile file;
        for (int elsewhere : {ClUnnamedFile::eNAME_AT_ONCE, ClUnnamedFile::eTEMPORARY_NAME}) {
            QVERIFY(!file.open(dir.filePath("missing/a.avi"), ClUnnamedFile::eElsewhere(elsewhere)));
            QVERIFY(!file.isOpen());
            QVERIFY(!file.open(QString(), ClUnnamedFile::eElsewhere(elsewhere)));
        }
        if (::geteuid() == 0)
            return; // root writes read-only folders
        const QString ro = dir.filePath("ro");
        QVERIFY(QDir().mkpath(ro));
        QVERIFY(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!file.open(ro + "/a.avi", ClUnnamedFile::eTEMPORARY_NAME));
        QVERIFY(!file.open(ro + "/a.avi", ClUnnamedFile::eNAME_AT_ONCE));
        QCOMPARE(entries(ro), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstUnnamedFile)
#include "tst_unnamedfile.moc"
