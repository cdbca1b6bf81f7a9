/*
 * Checks the low-disk rule on hand-built volume figures, compares the figure reader with statvfs
 * on the temporary directory, and drives the warning dialog's buttons. initTestCase points HOME
 * and the settings into the temporary tree and puts an xdg-open script first on PATH. The script
 * writes its arguments to a temporary file and renames it into place, so waitForOpener sees either
 * no log or a complete one. init deletes that log so each test sees only its own opener call.
 */
#include "BoxTitle.h"
#include "ClSetting.h"
#include "ClWidgetDiskWarning.h"
#include "CmnFunction.h"
#include "DiskSpaceCheck.h"
#include "SettingsSandbox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/statvfs.h>

// Lets stDiskFigures travel through a QTest data column.
Q_DECLARE_METATYPE(stDiskFigures)

// The disk check on injected volume figures and on the real volume, and the warning dialog with a stand-in
// desktop opener that records its arguments.
class TstDiskSpace : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString home() const { return m_dir.path() + "/home"; }
    QString openerLog() const { return m_dir.path() + "/opened.txt"; }

    // Builds figures marked valid; rows that need a failed read use a default-constructed value
    // instead.
    static stDiskFigures figures(quint64 frsize, quint64 blocks, quint64 avail)
    {
        stDiskFigures f;
        f.bValid = true;
        f.ullFragment = frsize;
        f.ullBlocks = blocks;
        f.ullAvail = avail;
        return f;
    }

    // Polls up to 200 times at 20 ms, about four seconds, for the log, then waits 50 ms more;
    // returns empty when the opener never ran.
    QString waitForOpener()
    {
        QFile log(openerLog());
        for (int i = 0; i < 200 && !log.exists(); ++i)
            QTest::qWait(20);
        QTest::qWait(50);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir().mkpath(home());
        qputenv("HOME", QFile::encodeName(home()));
        useSettingsSandbox(m_dir.path() + "/config");
        // A stand-in opener first on the PATH: writes each argument on its own line.
        const QString bin = m_dir.path() + "/bin";
        QDir().mkpath(bin);
        QFile script(bin + "/xdg-open");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                .arg(openerLog())
                .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin) + ":" + qgetenv("PATH"));
    }

    void init() { QFile::remove(openerLog()); }

    // clang-format off
    void shortOfSpace_data()
    {
        // Across the rows, a volume counts as short when the read failed, the block size is zero,
        // less than 500 MiB is free, or the used share, truncated to a whole percent, is above 95;
        // exactly 500 MiB free or exactly 95 % used is not short.
        QTest::addColumn<stDiskFigures>("fig");
        QTest::addColumn<bool>("shortOfSpace");
        const quint64 MiB = 1024 * 1024;
        QTest::newRow("499 MiB free on a large volume") << figures(1, 1000000 * MiB, 499 * MiB) << true;
        // 4096 × 128000 bytes is exactly 500 MiB free out of 1000 MiB.
        QTest::newRow("exactly 500 MiB free, 50 % used") << figures(4096, 256000, 128000) << false;
        QTest::newRow("one byte short of 500 MiB") << figures(1, 10000 * MiB, 500 * MiB - 1) << true;
        // 10 × 256 × 1024 blocks of 4096 bytes is 10 GiB, and 600 × 256 blocks is 600 MiB.
        QTest::newRow("600 MiB free on 10 GiB (94 %)") << figures(4096, 10 * 256 * 1024, 600 * 256) << false;
        QTest::newRow("exactly 95 % used") << figures(1, 100000 * MiB, 5000 * MiB) << false;
        QTest::newRow("just over 95 % used") << figures(1, 100000 * MiB, 5000 * MiB - 1) << false; // 95.00001 % truncates to 95
        QTest::newRow("96 % used") << figures(1, 100000 * MiB, 4000 * MiB) << true;
        // With no blocks there is no used share to compute, so only the free bytes decide.
        QTest::newRow("0 blocks but room") << figures(4096, 0, 1000000) << false;
        QTest::newRow("statistics failed") << stDiskFigures() << true;
        QTest::newRow("zero block size") << figures(0, 1000, 1000) << true;
        // 16 EiB of 1 MiB blocks: the byte counts and the percentage overflow 64 bits.
        QTest::newRow("huge volume, 97 % used") << figures(MiB, 16ULL << 40, (16ULL << 40) * 3 / 100) << true;
        QTest::newRow("huge volume, half free") << figures(MiB, 16ULL << 40, 8ULL << 40) << false;
        // Free space above the total is not reported as short.
        QTest::newRow("more free than total") << figures(4096, 1000000, 2000000) << false;
    }
    // clang-format on

    void shortOfSpace()
    {
        QFETCH(stDiskFigures, fig);
        QFETCH(bool, shortOfSpace);
        QCOMPARE(isDiskSpaceShort(fig), shortOfSpace);
    }

    void realVolume()
    {
        ClSetting().setValue("env/RecPath", m_dir.path());
        struct statvfs st
        {
        };
        // Reference reading from the same system call the figures are compared against.
        QCOMPARE(::statvfs(QFile::encodeName(m_dir.path()).constData(), &st), 0);
        const stDiskFigures f = readDiskFigures(m_dir.path());
        QVERIFY(f.bValid);
        QCOMPARE(f.ullFragment, quint64(st.f_frsize));
        QCOMPARE(f.ullBlocks, quint64(st.f_blocks));
        // What the user may write: blocks kept for root do not count as free.
        // Other programs write meanwhile: the two readings agree to within a few MiB.
        const qint64 drift = qint64(f.ullAvail) - qint64(st.f_bavail);
        // The drift is counted in blocks; multiplying by the block size keeps the tolerance at 64
        // MiB whatever the block size, and the drift is printed on failure.
        QVERIFY2(qAbs(drift) * qint64(st.f_frsize) < 64 * 1024 * 1024, qPrintable(QString::number(drift)));
        QVERIFY(f.ullAvail <= f.ullBlocks);
        // A folder that does not exist and an empty path both give invalid figures.
        QVERIFY(!readDiskFigures(m_dir.path() + "/no/such/folder").bValid);
        QVERIFY(!readDiskFigures(QString()).bValid);
        // Removed so later tests use the home record folder again.
        ClSetting().remove("env/RecPath");
    }

    void dialogLayout()
    {
        ClWidgetDiskWarning dlg;
        // Buttons come in creation order, Open Folder then Close, and the later tests click them
        // by index.
        const QList<QPushButton*> buttons = dlg.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->text(), QString("Open Folder"));
        QCOMPARE(buttons.at(1)->text(), QString("Close"));
        QCOMPARE(dlg.findChild<QLabel*>()->text(), QString("Not enough space."));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
        const Qt::WindowFlags flags = dlg.windowFlags();
        QVERIFY(flags.testFlag(Qt::Dialog));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
        // The title given afterwards fits the title bar; the size stays fixed.
        const int natural = dlg.width();
        dlg.setWindowTitle(QStringLiteral("TAVO Orvane Suite"));
        QVERIFY(dlg.width() >= titleBarWidth(dlg.windowTitle()));
        QVERIFY(dlg.width() >= natural);
        QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    }

    void closeButtonCloses()
    {
        ClWidgetDiskWarning dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Clicking Close hides the dialog.
        QTest::mouseClick(dlg.findChildren<QPushButton*>().at(1), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
    }

    void openFolderMakesTheRecordFolder()
    {
        // The home record folder is removed first, so the click itself must create it.
        const QString rec = home() + "/TAVO Orvane Suite/rec";
        QDir(rec).removeRecursively();
        ClWidgetDiskWarning dlg;
        dlg.show();
        QTest::mouseClick(dlg.findChildren<QPushButton*>().at(0), Qt::LeftButton);
        QVERIFY(QFileInfo(rec).isDir());
        // The opener receives exactly one argument, the record folder path.
        QCOMPARE(waitForOpener(), rec + "\n");
        QVERIFY(dlg.isVisible()); // the dialog stays open
    }

    void openFolderPathIsOneArgument()
    {
        // A name with a space, a semicolon, command substitution and both kinds of quote must
        // reach the opener as one argument, and the absent marker file shows no shell ran the
        // substitution.
        const QString odd = m_dir.path() + "/a b;$(touch pwned)'\"";
        QVERIFY(ClWidgetDiskWarning::openFolder(odd));
        QCOMPARE(waitForOpener(), odd + "\n");
        QVERIFY(!QFileInfo::exists(m_dir.path() + "/pwned"));
    }

    void openFolderEmptyPathDoesNothing()
    {
        // Returns false and starts nothing; the 200 ms wait gives a wrongly started opener time to
        // write its log.
        QVERIFY(!ClWidgetDiskWarning::openFolder(QString()));
        QTest::qWait(200);
        QVERIFY(!QFileInfo::exists(openerLog()));
    }

    void openFolderWithoutRecordFolder()
    {
        // The record folder cannot be made (a file holds its family folder's name): nothing is started.
        const QString root = m_dir.path() + "/blocked";
        QDir().mkpath(root);
        QFile file(root + "/TAVO Orvane Suite");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        ClSetting().setValue("env/RecPath", root);
        ClWidgetDiskWarning dlg;
        // The slot is called directly, without showing the dialog.
        dlg.slotPushedFolderOpen();
        QTest::qWait(200);
        QVERIFY(!QFileInfo::exists(openerLog()));
        ClSetting().remove("env/RecPath");
    }
};

QTEST_MAIN(TstDiskSpace)
#include "tst_diskspace.moc"
