#include "ClAppCheck.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <signal.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <unistd.h>

// The single-instance check between real processes, and its messages per language.
class TstAppCheck : public QObject
{
    Q_OBJECT
private:
    // Qt keeps the key files of segments and semaphores in the temporary folder: this one is the test's own, so
    // that no check here reaches the files of a program that runs on the machine.
    QTemporaryDir m_tmp;
    int m_nKey = 0;
    QString newKey() { return QString("__TST_APPCHECK_%1_%2__").arg(QCoreApplication::applicationPid()).arg(++m_nKey); }

    // Starts a copy that claims the key and keeps it; returns its check result.
    static int startHolder(QProcess& p, const QString& key)
    {
        p.start(APPCHECK_CHILD, {key, "hold"});
        if (!p.waitForStarted(10000) || !p.waitForReadyRead(10000))
            return -1;
        return p.readLine().trimmed().toInt();
    }

    // A copy that claimed the key and was then killed outright, leaving its segment behind; true when it did.
    static bool leaveKilledHolder(const QString& key)
    {
        QProcess holder;
        if (startHolder(holder, key) != 0)
            return false;
        ::kill(pid_t(holder.processId()), SIGKILL);
        return holder.waitForFinished(60000) && holder.exitStatus() == QProcess::CrashExit;
    }

    // The key file Qt made for a segment key in the temporary folder: its name ends in the key's SHA-1.
    static QStringList keyFilesOf(const QString& key)
    {
        const QString strHash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
        QDir dir(QDir::tempPath());
        QStringList lstFile;
        for (const QString& strName : dir.entryList({"qipc_sharedmemory_*" + strHash}, QDir::Files))
            lstFile << dir.filePath(strName);
        return lstFile;
    }

    static int checkInChild(const QString& key)
    {
        QProcess p;
        p.start(APPCHECK_CHILD, {key});
        if (!p.waitForFinished(60000))
            return -1;
        return p.readAllStandardOutput().trimmed().toInt();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        QCOMPARE(QDir::tempPath(), QDir(m_tmp.path()).canonicalPath());
    }

    void secondProcessIsRefused()
    {
        const QString key = newKey();
        QProcess holder;
        QCOMPARE(startHolder(holder, key), 0);
        QCOMPARE(checkInChild(key), 1);
        ClAppCheck check;
        QCOMPARE(check.doIExist(key), 1);
        // The holder is not disturbed: still refusing after our attempts.
        QCOMPARE(checkInChild(key), 1);
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(60000));
        QCOMPARE(holder.exitCode(), 0);
    }

    void afterNormalExit()
    {
        const QString key = newKey();
        QProcess holder;
        QCOMPARE(startHolder(holder, key), 0);
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(60000));
        ClAppCheck check;
        QCOMPARE(check.doIExist(key), 0);
    }

    void afterHolderWasKilled()
    {
        // A copy killed outright leaves its segment behind; it must not refuse the next start.
        const QString key = newKey();
        QVERIFY(leaveKilledHolder(key));
        QCOMPARE(checkInChild(key), 0);
        ClAppCheck check;
        QCOMPARE(check.doIExist(key), 0);
        QCOMPARE(checkInChild(key), 1);
    }

    void afterKilledHolderLostItsKeyFile()
    {
        // The temporary folder was cleared while the segment of a killed copy stayed: the key file made anew
        // takes the freed file number and with it the leftover segment's key.
        const QString key = newKey();
        QVERIFY(leaveKilledHolder(key));
        const QStringList lstFile = keyFilesOf(key);
        QCOMPARE(lstFile.size(), 1);
        const key_t leftover = ::ftok(QFile::encodeName(lstFile.first()).constData(), 'Q');
        QVERIFY(leftover != key_t(-1));
        QVERIFY(QFile::remove(lstFile.first()));
        {
            ClAppCheck check;
            QCOMPARE(check.doIExist(key), 0);
            QCOMPARE(checkInChild(key), 1);
            QCOMPARE(keyFilesOf(key).size(), 1);
            if (::ftok(QFile::encodeName(keyFilesOf(key).first()).constData(), 'Q') != leftover)
                QSKIP("the file system gave the new key file another number: the leftover key was not met");
        }
    }

    void oneOfCopiesStartedTogetherRuns_data()
    {
        QTest::addColumn<bool>("leftover");
        QTest::newRow("free key") << false;
        QTest::newRow("key of a killed copy") << true;
    }

    void oneOfCopiesStartedTogetherRuns()
    {
        QFETCH(bool, leftover);
        const QString key = newKey();
        if (leftover)
            QVERIFY(leaveKilledHolder(key));
        const int nCopies = 8;
        std::vector<std::unique_ptr<QProcess>> lstCopy;
        for (int i = 0; i < nCopies; ++i) {
            lstCopy.push_back(std::make_unique<QProcess>());
            lstCopy.back()->start(APPCHECK_CHILD, {key, "hold"});
        }
        int nClaimed = 0;
        int nRefused = 0;
        for (auto& copy : lstCopy) {
            QVERIFY(copy->waitForStarted(10000));
            QVERIFY(copy->waitForReadyRead(10000));
            const int nResult = copy->readLine().trimmed().toInt();
            nClaimed += nResult == 0;
            nRefused += nResult == 1;
        }
        QCOMPARE(nClaimed, 1);
        QCOMPARE(nRefused, nCopies - 1);
        QCOMPARE(checkInChild(key), 1);
        for (auto& copy : lstCopy) {
            copy->closeWriteChannel();
            QVERIFY(copy->waitForFinished(60000));
            QCOMPARE(copy->exitCode(), 0);
        }
        QCOMPARE(checkInChild(key), 0);
    }

    // Copies that start while the holder ends: each answers (none waits on a lock the holder is taking away), and
    // one at most claims the key.
    void copiesStartingAsTheHolderEnds()
    {
        for (int nRound = 0; nRound < 20; ++nRound) {
            const QString key = newKey();
            QProcess holder;
            QCOMPARE(startHolder(holder, key), 0);
            holder.closeWriteChannel();
            std::vector<std::unique_ptr<QProcess>> lstCopy;
            for (int i = 0; i < 4; ++i) {
                lstCopy.push_back(std::make_unique<QProcess>());
                lstCopy.back()->start(APPCHECK_CHILD, {key, "hold"});
            }
            int nClaimed = 0;
            for (auto& copy : lstCopy) {
                QVERIFY(copy->waitForStarted(10000));
                QVERIFY(copy->waitForReadyRead(10000));
                nClaimed += copy->readLine().trimmed().toInt() == 0;
            }
            QVERIFY(holder.waitForFinished(10000));
            QVERIFY2(nClaimed <= 1, qPrintable(QString("%1 copies claimed the key").arg(nClaimed)));
            for (auto& copy : lstCopy) {
                copy->closeWriteChannel();
                QVERIFY(copy->waitForFinished(60000));
            }
            QCOMPARE(checkInChild(key), 0);
        }
    }

    // The file copies take turns on lies in a folder others may write: one that is not the user's own plain file is
    // not waited on, even while something holds a lock on it.
    void claimFileOfOthersIsNotWaitedOn_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("someone else's file") << false;
        QTest::newRow("a link to a held file") << true;
    }

    void claimFileOfOthersIsNotWaitedOn()
    {
        QFETCH(bool, link);
        if (!link && ::geteuid() != 0)
            QSKIP("making a file of another user needs root");
        const QString key = newKey();
        const QString strHash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
        const QString strPath = QDir::tempPath() + QString("/pxg_appcheck_%1_%2").arg(::geteuid()).arg(strHash);
        const QString strHeld = link ? m_tmp.path() + "/held" : strPath;
        QFile held(strHeld);
        QVERIFY(held.open(QIODevice::WriteOnly));
        if (link)
            QVERIFY(QFile::link(strHeld, strPath));
        else
            QCOMPARE(::fchown(held.handle(), 65534, 65534), 0);
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
        QCOMPARE(checkInChild(key), 0);
        QFile::remove(strPath);
    }

    void keyReleasedWithTheObject()
    {
        const QString key = newKey();
        {
            ClAppCheck check;
            QCOMPARE(check.doIExist(key), 0);
            QCOMPARE(checkInChild(key), 1);
        }
        QCOMPARE(checkInChild(key), 0);
    }

    void keysInOneProcess()
    {
        ClAppCheck check;
        const QString a = newKey();
        const QString b = newKey();
        QCOMPARE(check.doIExist(a), 0);
        QCOMPARE(check.doIExist(b), 0);
        // Both segments stay claimed while the object lives.
        QCOMPARE(checkInChild(a), 1);
        QCOMPARE(checkInChild(b), 1);
        ClAppCheck other;
        QCOMPARE(other.doIExist(a), 1);
    }

    // A start-up run again in one process asks the same check again: a held key stays held, a refused one is
    // claimed once its holder has gone.
    void askedAgain()
    {
        const QString key = newKey();
        ClAppCheck check;
        QCOMPARE(check.doIExist(key), 0);
        QCOMPARE(check.doIExist(key), 0);
        QCOMPARE(checkInChild(key), 1);
        const QString other = newKey();
        ClAppCheck refused;
        {
            ClAppCheck holder;
            QCOMPARE(holder.doIExist(other), 0);
            QCOMPARE(refused.doIExist(other), 1);
        }
        QCOMPARE(refused.doIExist(other), 0);
        QCOMPARE(checkInChild(other), 1);
    }

    void viewerKey()
    {
        ClAppCheck check;
        QCOMPARE(check.doIExistQDR(), 0);
        QCOMPARE(checkInChild("__PIXMOOR_QDR_GLOBAL_MUTEX__"), 1);
    }

    // clang-format off
    void messages_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QString n = "Pixmoor Family";
        QTest::newRow("en 1") << "en_US" << 1 << "Another application is being used with the document camera. Please close the " + n + ".";
        QTest::newRow("en 2") << "en_GB" << 2 << "Unable to start because another user is running " + n;
        QTest::newRow("en 3") << "en_US" << 3 << "Unable to initialize " + n;
        QTest::newRow("de uses English") << "de_DE" << 1 << "Another application is being used with the document camera. Please close the " + n + ".";
        QTest::newRow("fr 1") << "fr_FR" << 1 << "Une autre application est en cours d' utilisation avec le visualiseur.Veuillez fermer le " + n + ".";
        QTest::newRow("fr 2") << "fr_CA" << 2 << "Impossible de démarrer car un autre utilisateur utilisent le " + n;
        QTest::newRow("fr 3") << "fr_FR" << 3 << "Impossible d'initialiser " + n;
        QTest::newRow("ja 1") << "ja_JP" << 1 << n + "が既に起動しています。";
        QTest::newRow("ja 2") << "ja_JP" << 2 << "他のユーザーで起動しているため、" + n + "が起動できません。";
        QTest::newRow("ja 3") << "ja_JP" << 3 << n + "の初期化に失敗しました。";
        QTest::newRow("zh 1") << "zh_CN" << 1 << n + "已经启动。";
        QTest::newRow("zh 2") << "zh_TW" << 2 << "另一个用户正在运行应用程序，无法启动" + n;
        QTest::newRow("zh 3") << "zh_CN" << 3 << n + "初始化失败。";
        QTest::newRow("code 0") << "en_US" << 0 << "";
        QTest::newRow("code 4") << "ja_JP" << 4 << "";
    }
    // clang-format on

    void messages()
    {
        QFETCH(QString, locale);
        QFETCH(int, code);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        ClAppCheck check("Pixmoor Family");
        QCOMPARE(check.getErrorStringDef(static_cast<ClAppCheck::emEXIST>(code)), text);
        QLocale::setDefault(QLocale::c());
    }

    void nameDefaultsToApplicationName()
    {
        QCoreApplication::setApplicationName("Settings Tool");
        QLocale::setDefault(QLocale("en_US"));
        ClAppCheck check;
        QCOMPARE(check.getErrorStringDef(ClAppCheck::eINIT_FAILED), QString("Unable to initialize Settings Tool"));
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_GUILESS_MAIN(TstAppCheck)
#include "tst_appcheck.moc"
