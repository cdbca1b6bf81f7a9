#include "FreeName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstFreeName : public QObject
{
    Q_OBJECT
private slots:
    // "_n" goes before the extension of the file name, never into a folder's name.
    void numbered_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("extension") << "/a/rec.avi" << 1 << "/a/rec_1.avi";
        QTest::newRow("two dots") << "/a/rec.x.avi" << 0 << "/a/rec.x_0.avi";
        QTest::newRow("dot in a folder only") << "/a.b/rec" << 2 << "/a.b/rec_2";
        QTest::newRow("trailing dot") << "rec." << 1 << "rec_1.";
        QTest::newRow("no extension") << "noext" << 2 << "noext_2";
    }
    void numbered()
    {
        QFETCH(QString, path);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(numberedName(path, n), expected);
    }

    // A taken name (a file or a dangling link) gives the first free numbered one, always counted from the wanted
    // name.
    void nextFree()
    {
        QTemporaryDir dir;
        const QString wanted = dir.filePath("x.avi");
        QCOMPARE(nextFreeName(wanted), wanted);
        QVERIFY(QFile(wanted).open(QIODevice::WriteOnly));
        QCOMPARE(nextFreeName(wanted), dir.filePath("x_1.avi"));
        QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("x_1.avi")));
        QCOMPARE(nextFreeName(wanted), dir.filePath("x_2.avi"));
        QVERIFY(QFile(dir.filePath("x_2.avi")).open(QIODevice::WriteOnly));
        QCOMPARE(nextFreeName(wanted), dir.filePath("x_3.avi"));
        QCOMPARE(nextFreeName(dir.filePath("x_1.avi")), dir.filePath("x_1_1.avi"));
    }
};

QTEST_GUILESS_MAIN(TstFreeName)
#include "tst_freename.moc"
