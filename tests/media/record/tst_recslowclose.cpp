// The recording component when the last file is still being closed as a new recording is asked for: its file
// system is frozen (a loop-mounted ext4 and fsfreeze, as root) so that its close takes longer than the wait.
#include "ClH264Encoder.h"
#include "RecCheck.h"
#include "RecRig.h"
#include "RecTestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <unistd.h>

class TstRecSlowClose : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // No microphone here.
    struct Rig : RecRig
    {
        Rig() { rec.encoder()->setIsAudio(false); }
    };

private slots:
    void initTestCase()
    {
        const QString root = m_dir.filePath("content");
        QDir().mkpath(root);
        useTestSettings(m_dir, root);
    }

    // A start while the last file still takes longer than the wait to close is a failed start (stopped 1), never
    // "started" for a file that is not written.
    void startWhileTheLastFileStillClosesFails()
    {
        if (::geteuid() != 0)
            QSKIP("mounting and freezing a file system needs root");
        QTemporaryDir fs;
        const QString image = fs.filePath("image");
        const QString mnt = fs.filePath("mnt");
        QDir().mkpath(mnt);
        QVERIFY(QProcess::execute("truncate", {"-s", "64M", image}) == 0);
        QVERIFY(QProcess::execute("mkfs.ext4", {"-q", image}) == 0);
        if (QProcess::execute("mount", {"-o", "loop", image, mnt}) != 0)
            QSKIP("no loop device to mount a file system on");
        auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mnt}); });

        Rig r;
        r.send(TvCmdId::REC_START, mnt + "/one");
        QCOMPARE(r.startedPath(), mnt + "/one.avi");
        QTRY_VERIFY(QFileInfo(mnt + "/one.avi").size() > 10000);
        QVERIFY(QProcess::execute("fsfreeze", {"--freeze", mnt}) == 0);
        auto thaw = qScopeGuard([&] { QProcess::execute("fsfreeze", {"--unfreeze", mnt}); });

        QElapsedTimer t;
        t.start();
        r.send(TvCmdId::REC_START, m_dir.filePath("slowclose/two"));
        QVERIFY2(t.elapsed() >= 4900, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(r.stopReasons(), QList<int>{1});
        QCOMPARE(r.hub.received(TvCmdId::REC_STARTED).size(), 1);
        QVERIFY(!QFile::exists(m_dir.filePath("slowclose/two.avi")));

        // Once the file system moves again the last file is closed whole.
        thaw.dismiss();
        QVERIFY(QProcess::execute("fsfreeze", {"--unfreeze", mnt}) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(r.stopReasons(), (QList<int>{1, 0}), 20000);
        QTRY_VERIFY(!r.rec.encoder()->isEncoding());
        const stProbe probe = probeFile(mnt + "/one.avi");
        QVERIFY2(probe.ok, qPrintable(probe.error));
    }
};

QTEST_MAIN(TstRecSlowClose)
#include "tst_recslowclose.moc"
