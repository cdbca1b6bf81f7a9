/*
 * Starts the logger child program in fresh processes whose XDG_CONFIG_HOME and TMPDIR point at two
 * temporary folders, then checks what each run leaves behind: which numbered log file holds the
 * messages, the number stored under env/lognum in the INI store, the file's mode, and what the
 * child printed. init empties the store and the temporary folder before each test, so every test
 * starts with no stored number and no log files. runChild is the only way a child is started, and
 * its result is "enabled" or "disabled", or "timeout" or "crashed" when the child did not end
 * normally.
 */
#include "SettingsSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The log file over several runs of a child program that starts like the viewer.
class TstLogger : public QObject
{
    Q_OBJECT
private:
    // Configuration home of every child; confFile finds the INI store inside it through
    // sandboxUserStore.
    QTemporaryDir m_config;
    // TMPDIR of every child unless a test passes another folder; the files ovs_log<n>.txt are
    // looked for here.
    QTemporaryDir m_temp;

    QString confFile() const { return sandboxUserStore(m_config.path()); }
    QString logFile(int n) const { return m_temp.path() + QString("/ovs_log%1.txt").arg(n); }

    // The environment is this process's with the two folders replaced, so a child's settings and
    // logs land only in the temporary folders. The wait lasts at most a minute.
    QString runChild(const QStringList& args, const QString& tmpDir = QString(), QByteArray* pErrors = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_config.path());
        env.insert("TMPDIR", tmpDir.isEmpty() ? m_temp.path() : tmpDir);
        p.setProcessEnvironment(env);
        p.start(LOGGER_CHILD, args);
        if (!p.waitForFinished(60000))
            return "timeout";
        // Standard error is read before the exit check, so a caller asking for it gets it even
        // when the child crashed.
        if (pErrors)
            *pErrors = p.readAllStandardError();
        // A crash or a nonzero exit gives "crashed" instead of the output, so each comparison
        // against "enabled" or "disabled" also checks that the child ended cleanly.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return "crashed";
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // A new QSettings each call reads the file as the last child left it.
    QVariant storedNumber() const { return QSettings(confFile(), QSettings::IniFormat).value("env/lognum"); }
    void storeNumber(const QVariant& v) { QSettings(confFile(), QSettings::IniFormat).setValue("env/lognum", v); }

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        QFile::remove(confFile());
        QDir tmp(m_temp.path());
        // QDir::System is included so dangling symbolic links, such as the one
        // symlinkIsNotFollowed leaves, are removed too; Files alone does not list broken links.
        for (const QString& f : tmp.entryList(QDir::Files | QDir::System))
            tmp.remove(f);
    }

    void rotatesOverSuccessiveRuns()
    {
        // Expected file and stored key per run, starting with no stored number: runs 0 to 2 write
        // files 1 to 3 and store 1 to 3, run 3 writes file 3 again and stores 0, and run 4 starts
        // over at file 1; the second half repeats the first.
        const int files[] = {1, 2, 3, 3, 1, 2, 3, 3};
        const int keys[] = {1, 2, 3, 0, 1, 2, 3, 0};
        for (int run = 0; run < 8; ++run) {
            const QString marker = QString("run %1").arg(run);
            QCOMPARE(runChild({"lines", marker}), QString("enabled"));
            // The file must hold exactly this run's marker, so a reused file starts empty instead
            // of keeping an earlier run's lines.
            QCOMPARE(readAll(logFile(files[run])), (marker + "\n").toUtf8());
            QCOMPARE(storedNumber().toInt(), keys[run]);
        }
    }

    void storedNumbers_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("file");
        QTest::addColumn<int>("key");
        // A stored value that is not a number acts like zero: file 1, key 1.
        QTest::newRow("not a number") << QVariant("abc") << 1 << 1;
        QTest::newRow("zero") << QVariant(0) << 1 << 1;
        // From 3 upward the stored number names the file and the key goes back to 0: 5 gives
        // ovs_log5.txt and key 0.
        QTest::newRow("three") << QVariant(3) << 3 << 0;
        QTest::newRow("above three") << QVariant(5) << 5 << 0;
        // A negative number is not clamped: -2 gives ovs_log-1.txt and leaves key -1.
        QTest::newRow("negative") << QVariant(-2) << -1 << -1;
    }

    void storedNumbers()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, file);
        QFETCH(int, key);
        storeNumber(stored);
        QCOMPARE(runChild({"lines", "hello"}), QString("enabled"));
        QCOMPARE(readAll(logFile(file)), QByteArray("hello\n"));
        QCOMPARE(storedNumber().toInt(), key);
    }

    void fileIsPrivateAndEmptiedEachRun()
    {
        // Stored 0 makes the child choose file 1, which is made beforehand with old text and mode
        // 0604.
        storeNumber(0);
        QFile old(logFile(1));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents of a previous run\n");
        old.close();
        QVERIFY(QFile::setPermissions(logFile(1),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        // The run must both truncate the existing file and narrow its mode to the owner alone.
        QCOMPARE(runChild({"lines", "new"}), QString("enabled"));
        QCOMPARE(readAll(logFile(1)), QByteArray("new\n"));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(logFile(1)).constData(), &st), 0);
        // Only the permission bits are compared, as st_mode also carries the file type.
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    void multiLineMessageKeptWhole()
    {
        // The embedded newlines and the empty line must come out as given, each argument ending in
        // one newline, and the non-ASCII text must be written as UTF-8.
        QCOMPARE(runChild({"lines", "first\nsecond\n\nfourth", "äöü 日本"}), QString("enabled"));
        QCOMPARE(readAll(logFile(1)), QString("first\nsecond\n\nfourth\näöü 日本\n").toUtf8());
    }

    void symlinkIsNotFollowed()
    {
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.path() + "/victim.txt";
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("precious");
        v.close();
        // The link takes the name of the log file the child opens first; the child must then
        // report the log disabled and leave the link's target unchanged.
        QVERIFY(QFile::link(victim, logFile(1)));
        QCOMPARE(runChild({"lines", "attack"}), QString("disabled"));
        QCOMPARE(readAll(victim), QByteArray("precious"));
    }

    void unwritableTempFolderLeavesProgramRunning_data()
    {
        QTest::addColumn<QString>("tmp");
        QTest::newRow("missing folder") << QString("/nonexistent/pxg/tmp");
        QTest::newRow("a plain file") << QString("FILE");
    }

    void unwritableTempFolderLeavesProgramRunning()
    {
        QFETCH(QString, tmp);
        // "FILE" is a marker turned into a plain file inside m_temp here, as that path is known
        // only at run time.
        if (tmp == "FILE") {
            tmp = m_temp.path() + "/plainfile";
            QFile f(tmp);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // With TMPDIR unusable the child must still exit normally and report disabled, and the
        // stored number still advances to 1.
        QCOMPARE(runChild({"lines", "lost"}, tmp), QString("disabled"));
        QCOMPARE(storedNumber().toInt(), 1);
    }

    // A message that comes once the log itself is gone, as the program's statics are destroyed (a thread's last
    // words, a warning from a destructor), is dropped: never written through the destroyed log.
    void messageAfterTheLogEndedIsDropped()
    {
        QByteArray errors;
        QCOMPARE(runChild({"late", "before"}, QString(), &errors), QString("enabled"));
        QCOMPARE(readAll(logFile(1)), QByteArray("before\n"));
        // A sanitizer build prints such reports on standard error when a destroyed object is used;
        // the whole text is shown on failure.
        QVERIFY2(!errors.contains("runtime error") && !errors.contains("Sanitizer"), errors.constData());
    }

    void manyThreadsWriteWholeLines()
    {
        const int nThreads = 8, nLines = 2000;
        QCOMPARE(runChild({"threads", QString::number(nThreads), QString::number(nLines)}), QString("enabled"));
        const QList<QByteArray> lines = readAll(logFile(1)).split('\n');
        // 8 threads of 2000 lines give 16000 lines, so 16001 parts.
        QCOMPARE(lines.size(), nThreads * nLines + 1); // the last split is the empty tail
        QVERIFY(lines.last().isEmpty());
        // Each line must be one whole message; a torn or mixed line fails the match. The thread
        // number matches a single digit, so nThreads must stay at 10 or below.
        const QRegularExpression re("^T(\\d) L(\\d+) x{300} end$");
        // next[t] is the line number thread t must show next.
        QVector<int> next(nThreads, 0);
        for (int i = 0; i < lines.size() - 1; ++i) {
            const auto m = re.match(QString::fromUtf8(lines[i]));
            QVERIFY2(m.hasMatch(), lines[i].left(80).constData());
            const int t = m.captured(1).toInt();
            // Each thread's lines appear in its own order.
            QCOMPARE(m.captured(2).toInt(), next[t]);
            ++next[t];
        }
    }
};

QTEST_GUILESS_MAIN(TstLogger)
#include "tst_logger.moc"
