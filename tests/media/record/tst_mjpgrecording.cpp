#include "ClMJPGRecording.h"
#include "ClStopwatchClock.h"
#include "FakeRecClock.h"
#include "RecCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <numeric>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr double kPeriod = 1.0 / 15.0;

QByteArray soundBlock(int bytes, int seed)
{
    QByteArray b(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        b[i] = char(seed + i);
    return b;
}

QByteArray fileHead(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(2048) : QByteArray();
}

void sleepUntil(const QElapsedTimer& clock, qint64 llNs)
{
    for (qint64 left = llNs - clock.nsecsElapsed(); left > 0; left = llNs - clock.nsecsElapsed()) {
        const timespec ts{time_t(left / 1000000000), long(left % 1000000000)};
        nanosleep(&ts, nullptr);
    }
}

// In a child process: records in real time, 15 pictures and a second of sound each second, until killed.
// One byte on readyFd just before the file is made, one after each split; splitLimit 0: the usual one.
[[noreturn]] void recordUntilKilled(const stRecParams& params, const QVector<QByteArray>& pictures, int readyFd,
                                    quint32 splitLimit)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ClStopwatchClock clock;
    ClMJPGRecording rec(&clock);
    rec.setParams(params);
    if (splitLimit)
        rec.setSplitLimit(splitLimit);
    const char c = 'r';
    if (::write(readyFd, &c, 1) != 1)
        ::_exit(3);
    const double t0 = clock.now();
    if (!rec.open())
        ::_exit(2);
    const QByteArray tone = soundBlock(88200, 0);
    qint64 llSoundSent = 0;
    for (int i = 0;; ++i) {
        rec.addJpg(pictures[i % pictures.size()]);
        const qint64 llDue = qint64((clock.now() - t0) * 44100.0) * 2;
        for (; llSoundSent < llDue; llSoundSent += qMin<qint64>(llDue - llSoundSent, tone.size()))
            rec.addAudio(tone.left(int(qMin<qint64>(llDue - llSoundSent, tone.size()))));
        const int iSplits = rec.splitCount();
        rec.tick(nullptr);
        // One byte more once a split file is open.
        const char s = 's';
        if (rec.splitCount() != iSplits && ::write(readyFd, &s, 1) != 1)
            ::_exit(4);
        const double dWait = rec.nextTickTime() - clock.now();
        if (dWait > 0) {
            const timespec ts{0, long(dWait * 1e9)};
            nanosleep(&ts, nullptr);
        }
    }
}

} // namespace

class TstMjpgRecording : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    FakeRecClock m_clock;

    stRecParams params(const QString& name, eENCODER_REC_TYPE type = eENCODER_REC_CONTINUOUS, bool sound = true)
    {
        stRecParams p;
        p.eRecType = type;
        p.qstrDestPath = m_dir.filePath(name);
        p.bSound = sound;
        p.usFrameRate = type == eENCODER_REC_CONTINUOUS ? kRecFrameRate : kIntervalFrameRate;
        p.ulWidth = 160;
        p.ulHeight = 120;
        p.ulInterval = 2;
        return p;
    }

private slots:
    void ticksOnTheTimeline()
    {
        ClMJPGRecording rec(&m_clock);
        rec.setParams(params("timeline.avi"));
        const double t0 = 1000.0;
        m_clock.set(t0);
        QVERIFY(rec.open());
        rec.addJpg(testJpeg(160, 120, 0));

        // On time: one picture per tick; the next tick is due one period on.
        for (int k = 0; k < 3; ++k) {
            m_clock.set(t0 + k * kPeriod);
            rec.tick(nullptr);
            QCOMPARE(rec.videoChunks(), quint32(k + 1));
            QVERIFY(qAbs(rec.nextTickTime() - (t0 + (k + 1) * kPeriod)) < 1e-9);
        }
        // A tick a little early for its slot writes nothing (never ahead of the timeline).
        m_clock.set(t0 + 3 * kPeriod - 0.002);
        rec.tick(nullptr);
        QCOMPARE(rec.videoChunks(), 3u);
        // Two periods late: the picture and exactly one copy.
        m_clock.set(t0 + 4 * kPeriod + 0.001);
        rec.tick(nullptr);
        QCOMPARE(rec.videoChunks(), 5u);
        // Far behind: still one copy per tick, and the next tick comes at once until caught up.
        m_clock.set(t0 + 10 * kPeriod + 0.001);
        rec.tick(nullptr);
        QCOMPARE(rec.videoChunks(), 7u);
        QCOMPARE(rec.nextTickTime(), m_clock.now());
        rec.tick(nullptr);
        rec.tick(nullptr);
        QCOMPARE(rec.videoChunks(), 11u);
        QVERIFY(rec.nextTickTime() > m_clock.now());
        rec.close();

        const stProbe probe = probeFile(params("timeline.avi").qstrDestPath);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.stream("video")->packets, 11);
    }

    void repeatsThePictureAndWritesSoundWithoutPictures()
    {
        ClMJPGRecording rec(&m_clock);
        rec.setParams(params("repeat.avi"));
        m_clock.set(2000.0);
        QVERIFY(rec.open());
        // No picture yet: sound only.
        rec.addAudio(soundBlock(882, 1));
        rec.tick(nullptr);
        QCOMPARE(rec.videoChunks(), 0u);
        QCOMPARE(rec.soundChunks(), 1u);
        const QByteArray first = testJpeg(160, 120, 1);
        rec.addJpg(first);
        m_clock.advance(kPeriod);
        rec.tick(nullptr);
        m_clock.advance(kPeriod);
        rec.tick(nullptr);               // nothing new: the same picture again
        QCOMPARE(rec.videoChunks(), 3u); // the first picture also covers the slot it missed
        rec.close();
        QCOMPARE(firstVideoPacket(params("repeat.avi").qstrDestPath), first);
    }

    void finishBringsVideoToTheEnd()
    {
        ClMJPGRecording rec(&m_clock);
        rec.setParams(params("finish.avi"));
        m_clock.set(3000.0);
        QVERIFY(rec.open());
        rec.addJpg(testJpeg(160, 120, 2));
        rec.tick(nullptr);
        rec.addAudio(soundBlock(88200, 3)); // one second of sound
        m_clock.advance(1.0 - 1e-4);
        rec.finish();
        QCOMPARE(rec.videoChunks(), 15u);
        QCOMPARE(rec.soundChunks(), 1u);
        rec.close();
        const stProbe probe = probeFile(params("finish.avi").qstrDestPath);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QVERIFY2(qAbs(probe.stream("video")->endTime - probe.stream("audio")->endTime) <= kPeriod,
                 qPrintable(QStringLiteral("video %1 s, sound %2 s")
                                .arg(probe.stream("video")->endTime)
                                .arg(probe.stream("audio")->endTime)));
    }

    void splitsAtTheLimit()
    {
        const QByteArray jpg = testJpeg(160, 120, 4);
        const QByteArray sound = soundBlock(1000, 5);
        // The projected size of the first tick: headers 2048 + idx1 header 8 + one chunk's header (8) counted by
        // getFileSize after... computed from a dry run below.
        quint32 projected = 0;
        {
            ClMJPGRecording probeRec(&m_clock);
            probeRec.setParams(params("dry.avi"));
            QVERIFY(probeRec.open());
            projected = 2048 + 8 + quint32(jpg.size()) + quint32(sound.size());
            probeRec.close();
        }
        for (quint32 extra : {0u, 1u}) {
            const QString name = QStringLiteral("split%1.avi").arg(extra);
            ClMJPGRecording rec(&m_clock);
            rec.setParams(params(name));
            rec.setSplitLimit(projected - extra); // exactly at the limit: no split; one byte more: split
            m_clock.set(4000.0);
            QVERIFY(rec.open());
            rec.addJpg(jpg);
            rec.addAudio(sound);
            m_clock.advance(3 * kPeriod + 0.001); // late: would write a copy, but not on a split tick
            rec.tick(nullptr);
            QCOMPARE(rec.splitCount(), int(extra));
            QCOMPARE(rec.videoChunks(), extra ? 1u : 2u);
            rec.close();
        }
        QVERIFY(QFile::exists(m_dir.filePath("split1_0.avi")));
    }

    void threeSplitsAreNumbered()
    {
        ClMJPGRecording rec(&m_clock);
        rec.setParams(params("x.avi", eENCODER_REC_CONTINUOUS, false));
        const QByteArray jpg = testJpeg(160, 120, 6);
        rec.setSplitLimit(2048 + 8 + 16 + 8 + quint32(jpg.size()) + 1); // room for one picture per file
        m_clock.set(5000.0);
        QVERIFY(rec.open());
        rec.addJpg(jpg);
        for (int k = 0; k < 4; ++k) {
            rec.tick(nullptr);
            m_clock.advance(kPeriod);
        }
        rec.close();
        QCOMPARE(rec.splitCount(), 3);
        for (const char* name : {"x.avi", "x_0.avi", "x_1.avi", "x_2.avi"}) {
            const stProbe probe = probeFile(m_dir.filePath(name));
            QVERIFY2(probe.ok, name);
            QCOMPARE(probe.stream("video")->packets, 1);
        }
        QCOMPARE(ClMJPGRecording::splitName("noext", 2), QString("noext_2"));
    }

    // The file appears with its first picture, its header counting what was written at the first tick that
    // wrote, then 0.25, 0.5 and 1 s later, then every period at most.
    void headerKeptUpToDate()
    {
        ClMJPGRecording rec(&m_clock);
        QStringList named;
        rec.setNamedListener([&named](const QString& name) { named << name; });
        rec.setParams(params("update.avi"));
        const QString file = params("update.avi").qstrDestPath;
        const double t0 = 11000.0;
        m_clock.set(t0);
        QVERIFY(rec.open());
        rec.tick(nullptr); // nothing written yet: no file where files can be made unnamed
        QCOMPARE(QFile::exists(file), !unnamedFilesIn(m_dir.path()));
        QCOMPARE(named, QStringList());
        QCOMPARE(rec.headerDueTime(), -1.0);
        rec.addJpg(testJpeg(160, 120, 1));
        rec.addAudio(soundBlock(5880, 1));
        m_clock.advance(kPeriod);
        rec.tick(nullptr);
        QCOMPARE(rec.videoChunks(), 2u);
        QCOMPARE(named, QStringList{file});
        QByteArray head = fileHead(file);
        QCOMPARE(u32At(head, 48), 2u);
        QCOMPARE(u32At(head, 140), 2u);
        QCOMPARE(u32At(head, 272), 1u);
        QCOMPARE(qint64(u32At(head, 4)), QFileInfo(file).size() - 8);
        QVector<double> updates{kPeriod};
        quint32 counted = 2;
        for (int k = 2; k < 150; ++k) {
            m_clock.set(t0 + k * kPeriod);
            rec.tick(nullptr);
            head = fileHead(file);
            if (u32At(head, 48) != counted) {
                counted = u32At(head, 48);
                QCOMPARE(counted, rec.videoChunks());
                QCOMPARE(u32At(head, 140), counted);
                QCOMPARE(qint64(u32At(head, 4)), QFileInfo(file).size() - 8);
                QCOMPARE(qint64(u32At(head, 2040)), QFileInfo(file).size() - 2044);
                updates << k * kPeriod;
            }
        }
        // Three more in the first 2 s, none later than the period.
        QVERIFY(updates.size() >= 6);
        QVERIFY(updates[3] - updates[0] <= 2.0);
        QVERIFY(updates[1] - updates[0] >= ClMJPGRecording::kHeaderFirstWait - 1e-6);
        for (int i = 1; i < updates.size(); ++i) {
            const double gap = updates[i] - updates[i - 1];
            QVERIFY2(gap >= ClMJPGRecording::kHeaderFirstWait - 1e-6
                         && gap < ClMJPGRecording::kHeaderUpdatePeriod + kPeriod + 1e-6,
                     qPrintable(QStringLiteral("update %1 after %2 s").arg(i).arg(gap)));
        }
        QVERIFY(150 * kPeriod - updates.last() < ClMJPGRecording::kHeaderUpdatePeriod + kPeriod);
        rec.close();
    }

    // Interval and manual recordings: what a tick wrote reaches the header within the bound, however late the
    // next tick comes; a first tick without a picture leaves no file (where files can be made unnamed).
    void headerFollowsWithoutTicks_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("manual") << int(eENCODER_REC_MANUAL);
        QTest::newRow("interval") << int(eENCODER_REC_INTERVAL);
    }
    void headerFollowsWithoutTicks()
    {
        QFETCH(int, type);
        const QString name = QStringLiteral("late%1.avi").arg(type);
        ClMJPGRecording rec(&m_clock);
        stRecParams p = params(name, eENCODER_REC_TYPE(type));
        p.ulInterval = 1;
        rec.setParams(p);
        m_clock.set(12000.0);
        QVERIFY(rec.open());
        const QByteArray none;
        rec.tick(&none);
        QCOMPARE(QFile::exists(p.qstrDestPath), !unnamedFilesIn(m_dir.path()));
        const QByteArray jpg = testJpeg(160, 120, 3);
        m_clock.advance(0.1);
        rec.tick(&jpg);
        // Manual: triggers soon after one another; interval: one picture a second, as the header's waits grow
        // past the interval. Either way a tick comes whose picture the header does not count yet.
        for (int k = 0; k < 10 && rec.headerDueTime() < 0.0; ++k) {
            m_clock.advance(type == eENCODER_REC_MANUAL ? 0.1 : 1.0);
            rec.tick(&jpg);
        }
        const quint32 written = rec.videoChunks();
        QVERIFY(written > 1);
        QVERIFY(u32At(fileHead(p.qstrDestPath), 48) < written);
        QVERIFY(rec.headerDueTime() > m_clock.now());
        QVERIFY(rec.headerDueTime() <= m_clock.now() + ClMJPGRecording::kHeaderUpdatePeriod);
        m_clock.set(rec.headerDueTime());
        rec.updateHeaderIfDue();
        QCOMPARE(u32At(fileHead(p.qstrDestPath), 48), written);
        QCOMPARE(rec.headerDueTime(), -1.0);
        rec.close();
    }

    // Split files never take a name that is there: the next free one, its own files untouched.
    void splitNamesAreFree()
    {
        const QString taken = m_dir.filePath("s_0.avi");
        {
            QFile f(taken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("taken");
        }
        ClMJPGRecording rec(&m_clock);
        QStringList named;
        rec.setNamedListener([&named](const QString& name) { named << name; });
        rec.setParams(params("s.avi", eENCODER_REC_CONTINUOUS, false));
        const QByteArray jpg = testJpeg(160, 120, 6);
        rec.setSplitLimit(2048 + 8 + 16 + 8 + quint32(jpg.size()) + 1);
        m_clock.set(13000.0);
        QVERIFY(rec.open());
        rec.addJpg(jpg);
        for (int k = 0; k < 3; ++k) {
            rec.tick(nullptr);
            m_clock.advance(kPeriod);
        }
        rec.close();
        QCOMPARE(rec.splitCount(), 2);
        QFile f(taken);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("taken"));
        for (const char* name : {"s.avi", "s_0_1.avi", "s_1.avi"})
            QVERIFY2(probeFile(m_dir.filePath(name)).ok, name);
        // Each file told once, by the name it got.
        QCOMPARE(named, (QStringList{m_dir.filePath("s.avi"), m_dir.filePath("s_0_1.avi"), m_dir.filePath("s_1.avi")}));
    }

    // Recordings killed at moments spread over 14 s, all at once in child processes: one as its file is made,
    // three in the first 2 s, the others later, half of them splitting every second or so (some are killed right
    // after a split). Every file reads in ffprobe and ffmpeg, with a duration within 3 s of the pictures it
    // holds, and each recording's files together within 3 s of its length.
    void killedRecordingsRead()
    {
        constexpr int kKills = 10;
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        QVector<QByteArray> pictures;
        for (int i = 0; i < 15; ++i)
            pictures << testJpeg(160, 120, i);
        struct Child
        {
            pid_t pid = -1;
            int fd = -1;
            qint64 llReady = -1;
            qint64 llKill = -1;
            QString name;
            bool splits = false;
        };
        QVector<Child> children(kKills);
        QElapsedTimer clock;
        clock.start();
        for (int k = 0; k < kKills; ++k) {
            Child& c = children[k];
            c.name = QStringLiteral("killed%1").arg(k);
            c.splits = k >= 2 && k % 2 == 0;
            int fds[2];
            QCOMPARE(::pipe(fds), 0);
            c.pid = ::fork();
            QVERIFY(c.pid >= 0);
            if (c.pid == 0) {
                ::close(fds[0]);
                stRecParams p = params("unused.avi");
                p.qstrDestPath = m_dir.filePath(c.name + ".avi");
                recordUntilKilled(p, pictures, fds[1], c.splits ? 200000u : 0u);
            }
            ::close(fds[1]);
            c.fd = fds[0];
        }
        auto reap = qScopeGuard([&] {
            for (Child& c : children) {
                if (c.pid > 0) {
                    ::kill(c.pid, SIGKILL);
                    ::waitpid(c.pid, nullptr, 0);
                }
                ::close(c.fd);
            }
        });
        for (int k = 0; k < kKills; ++k) {
            Child& c = children[k];
            pollfd pfd{c.fd, POLLIN, 0};
            QVERIFY2(::poll(&pfd, 1, 20000) == 1, "a writer did not start");
            char r = 0;
            QCOMPARE(::read(c.fd, &r, 1), ssize_t(1));
            c.llReady = clock.nsecsElapsed();
            const double dAt = k == 0 ? random.bounded(0.003)
                : k <= 3              ? random.bounded(2.0)
                                      : 2.0 + 1.7 * (k - 4) + random.bounded(1.7);
            c.llKill = c.llReady + qint64(dAt * 1e9);
        }
        QVector<int> order(kKills);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return children[a].llKill < children[b].llKill; });
        // The last splitting one is killed within 0.1 s of a split.
        const int afterSplit = kKills - 2;
        QVERIFY(children[afterSplit].splits);
        for (int k : order) {
            Child& c = children[k];
            sleepUntil(clock, c.llKill);
            if (k == afterSplit) {
                // The splits so far are past: the next one is waited for.
                pollfd pfd{c.fd, POLLIN, 0};
                char r = 0;
                while (::poll(&pfd, 1, 0) == 1)
                    QCOMPARE(::read(c.fd, &r, 1), ssize_t(1));
                QVERIFY2(::poll(&pfd, 1, 20000) == 1, "no split");
                QCOMPARE(::read(c.fd, &r, 1), ssize_t(1));
                QCOMPARE(r, 's');
                sleepUntil(clock, clock.nsecsElapsed() + qint64(random.bounded(0.1) * 1e9));
            }
            c.llKill = clock.nsecsElapsed();
            QCOMPARE(::kill(c.pid, SIGKILL), 0);
            int status = 0;
            QCOMPARE(::waitpid(c.pid, &status, 0), c.pid);
            c.pid = -1;
            QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        for (const Child& c : children) {
            const double dLength = (c.llKill - c.llReady) * 1e-9;
            const QStringList files = QDir(m_dir.path()).entryList({c.name + ".avi", c.name + "_*.avi"}, QDir::Files);
            double dTotal = 0.0;
            for (const QString& file : files) {
                const QString path = m_dir.filePath(file);
                const stProbe probe = probeFile(path);
                const QString what = QStringLiteral("%1 killed after %2 s: ").arg(file).arg(dLength, 0, 'f', 3);
                QVERIFY2(probe.ok, qPrintable(what + probe.error));
                const stProbeStream* v = probe.stream("video");
                QVERIFY2(v && probe.stream("audio"), qPrintable(what + "streams missing"));
                const double dHeld = v->packets / 15.0;
                const double dDuration = qMax(probe.duration, 0.0);
                qInfo("%s duration %.2f s, %lld pictures", qPrintable(what), probe.duration, v->packets);
                QVERIFY2(qAbs(dDuration - dHeld) <= 3.0,
                         qPrintable(what + QStringLiteral("duration %1").arg(probe.duration)));
                QVERIFY2(v->packets >= qint64(dDuration * 15.0 + 0.5), qPrintable(what + "fewer pictures"));
                dTotal += dHeld;
                QProcess ff;
                ff.start("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"});
                QVERIFY(ff.waitForFinished(60000));
                QVERIFY2(ff.exitStatus() == QProcess::NormalExit && ff.exitCode() == 0,
                         qPrintable(what + ff.readAllStandardError()));
            }
            QVERIFY2(c.splits || files.size() <= 1, qPrintable(c.name));
            QVERIFY2(qAbs(dTotal - dLength) <= 3.0,
                     qPrintable(c.name + QStringLiteral(": %1 s held after %2 s").arg(dTotal).arg(dLength)));
        }
    }

    void soundQueueHolds199Blocks()
    {
        ClMJPGRecording rec(&m_clock);
        rec.setParams(params("queue.avi"));
        for (int i = 0; i < 199; ++i)
            rec.addAudio(soundBlock(2, i));
        QTest::ignoreMessage(QtDebugMsg, "Audio Buffer is Filled");
        rec.addAudio(soundBlock(2, 200));
        QCOMPARE(rec.queuedSoundBlocks(), 199);
        rec.addAudio(QByteArray()); // empty blocks are not queued
        m_clock.set(6000.0);
        QVERIFY(rec.open());
        rec.tick(nullptr);
        QCOMPARE(rec.soundChunks(), 199u);
        QCOMPARE(rec.queuedSoundBlocks(), 0);
        rec.close();
    }

    void intervalFrameOfAnotherSizeEnds()
    {
        ClMJPGRecording rec(&m_clock);
        rec.setParams(params("other.avi", eENCODER_REC_INTERVAL));
        QVERIFY(!rec.params().bSound); // interval recordings have no sound
        m_clock.set(7000.0);
        QVERIFY(rec.open());
        const QByteArray good = testJpeg(160, 120, 7);
        rec.tick(&good);
        QCOMPARE(rec.videoChunks(), 1u);
        QVERIFY(qAbs(rec.nextTickTime() - 7002.0) < 1e-9); // every interval (2 s)
        const QByteArray none;
        m_clock.set(7002.0);
        rec.tick(&none); // no picture came: nothing written, the recording goes on
        QCOMPARE(rec.videoChunks(), 1u);
        QCOMPARE(rec.stopReason(), eENCODER_STOP_NORMAL);
        const QByteArray other = testJpeg(320, 240, 8);
        m_clock.set(7004.0);
        rec.tick(&other);
        QCOMPARE(rec.stopReason(), eENCODER_STOP_SIZE_CHANGED);
        QCOMPARE(rec.videoChunks(), 1u);
        rec.close();
        int w = 0, h = 0;
        QVERIFY(ClMJPGRecording::jpegFrameSize(other, &w, &h));
        QCOMPARE(QSize(w, h), QSize(320, 240));
        QVERIFY(!ClMJPGRecording::jpegFrameSize(QByteArray("\xFF\xC0\x00", 3), &w, &h));
    }

    // No picture in the file yet: the next pull comes soon, not an interval later; once one is written, pulls keep
    // to the interval's timeline from the start.
    void intervalAsksSoonForItsFirstPicture()
    {
        ClMJPGRecording rec(&m_clock);
        stRecParams p = params("first.avi", eENCODER_REC_INTERVAL);
        p.ulInterval = 60;
        rec.setParams(p);
        m_clock.set(9000.0);
        QVERIFY(rec.open());
        const QByteArray none;
        rec.tick(&none);
        const double dRetry = rec.nextTickTime() - m_clock.now();
        QVERIFY2(dRetry > 0.0 && dRetry < 1.0, qPrintable(QString::number(dRetry)));
        m_clock.advance(dRetry);
        rec.tick(&none);
        QVERIFY(qAbs(rec.nextTickTime() - m_clock.now() - dRetry) < 1e-9);
        m_clock.set(9003.0);
        const QByteArray jpg = testJpeg(160, 120, 1);
        rec.tick(&jpg);
        QCOMPARE(rec.videoChunks(), 1u);
        QVERIFY(qAbs(rec.nextTickTime() - 9060.0) < 1e-9);
        rec.close();
    }

    // An interval of 0 would write pictures as fast as the loop turns: it counts as one second.
    void intervalZeroCountsAsOneSecond()
    {
        ClMJPGRecording rec(&m_clock);
        stRecParams p = params("zero.avi", eENCODER_REC_INTERVAL);
        p.ulInterval = 0;
        rec.setParams(p);
        QCOMPARE(rec.period(), 1.0);
        QCOMPARE(ClMJPGRecording::kSplitLimit, 0x7FF00000u);
    }

    void manualWritesOnePicturePerTrigger()
    {
        ClMJPGRecording rec(&m_clock);
        rec.setParams(params("manual.avi", eENCODER_REC_MANUAL));
        m_clock.set(8000.0);
        QVERIFY(rec.open());
        const QByteArray jpg = testJpeg(160, 120, 9);
        rec.tick(&jpg);
        QCOMPARE(rec.nextTickTime(), -1.0);
        m_clock.advance(60.0);
        rec.tick(&jpg); // a trigger much later: one picture, never copies
        QCOMPARE(rec.videoChunks(), 2u);
        rec.close();
    }

    void openFailsWithoutFolder()
    {
        ClMJPGRecording rec(&m_clock);
        stRecParams p = params("nowhere/x.avi");
        rec.setParams(p);
        QVERIFY(!rec.open());
    }

    // The sound comes 2 s behind the pictures (as a sound server hands it over): when the disk fills, the
    // pictures after the end of the sound go too, and the file's sound and picture end together.
    void fullDiskEndsTheSoundWithThePicture()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir mnt;
        QVERIFY(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", mnt.path()}) == 0);
        auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mnt.path()}); });
        const QString file = mnt.filePath("lag.avi");
        ClMJPGRecording rec(&m_clock);
        stRecParams p = params("unused.avi");
        p.qstrDestPath = file;
        p.ulSampleRate = 44100;
        p.usChannels = 1;
        p.usBitsPerSample = 16;
        rec.setParams(p);
        m_clock.set(9500.0);
        QVERIFY(rec.open());
        int tick = 0;
        while (rec.stopReason() == eENCODER_STOP_NORMAL && tick < 3000) {
            rec.addJpg(testJpeg(160, 120, tick));
            if (tick >= 30)
                rec.addAudio(soundBlock(5880, tick)); // a picture's time of sound, 2 s late
            rec.tick(nullptr);
            m_clock.advance(kPeriod);
            ++tick;
        }
        QCOMPARE(rec.stopReason(), eENCODER_STOP_WRITE_FAILED);
        rec.close();
        const stProbe probe = probeFile(file);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        const stProbeStream* v = probe.stream("video");
        const stProbeStream* a = probe.stream("audio");
        QVERIFY(v && a && a->endTime > 1.0);
        QVERIFY2(qAbs(v->endTime - a->endTime) <= kPeriod + 1e-3,
                 qPrintable(QStringLiteral("video %1 s, sound %2 s").arg(v->endTime).arg(a->endTime)));
        QProcess ff;
        ff.start("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"});
        QVERIFY(ff.waitForFinished(60000));
        QCOMPARE(ff.readAllStandardError(), QByteArray());
    }

    // A full disk ends the recording with 6 and leaves a file that opens up to the last whole chunk.
    void fullDiskLeavesAPlayableFile()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir mnt;
        QVERIFY(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", mnt.path()}) == 0);
        auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mnt.path()}); });
        const QString file = mnt.filePath("full.avi");
        ClMJPGRecording rec(&m_clock);
        stRecParams p = params("unused.avi");
        p.qstrDestPath = file;
        rec.setParams(p);
        m_clock.set(9000.0);
        QVERIFY(rec.open());
        int tick = 0;
        while (rec.stopReason() == eENCODER_STOP_NORMAL && tick < 1000) {
            rec.addJpg(testJpeg(160, 120, tick));
            rec.addAudio(soundBlock(5880, tick));
            rec.tick(nullptr);
            m_clock.advance(kPeriod);
            ++tick;
        }
        QCOMPARE(rec.stopReason(), eENCODER_STOP_WRITE_FAILED);
        const quint32 written = rec.videoChunks();
        QVERIFY(written > 3);
        rec.close();
        const stProbe probe = probeFile(file);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.stream("video")->packets, qint64(written));
        QProcess ff;
        ff.start("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"});
        QVERIFY(ff.waitForFinished(60000));
        QCOMPARE(ff.readAllStandardError(), QByteArray());
        QCOMPARE(ff.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TstMjpgRecording)
#include "tst_mjpgrecording.moc"
