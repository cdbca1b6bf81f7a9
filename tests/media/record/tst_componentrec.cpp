#include "ClH264Encoder.h"
#include "ClMJPGEncodeThread.h"
#include "JpegEncode.h"
#include "RecCheck.h"
#include "RecRig.h"
#include "RecSettings.h"
#include "RecTestEnv.h"
#include "SmallVolume.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <unistd.h>

namespace {

void setRec(const char* key, const QVariant& value)
{
    ClSetting().setValue(QStringLiteral("Component/Setting/Rec/") + key, value);
}

void clearRec()
{
    ClSetting().remove(QStringLiteral("Component/Setting/Rec"));
}

// The longest stretch, in ms, in which the GUI thread's event loop did not turn until done() held (or -1 when
// it did not within 60 s).
qint64 longestStallUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worst = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        worst = qMax(worst, clock.elapsed() - last);
        last = clock.elapsed();
    });
    beat.start(5);
    while (!done()) {
        if (clock.elapsed() > 60000)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return qMax(worst, clock.elapsed() - last);
}

// The AVI files under a folder (in its subfolders too when deep).
QStringList aviFilesUnder(const QString& folder, bool deep = true)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.avi")}, QDir::Files,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// ffprobe reads the file with at least that many pictures, and ffmpeg decodes it without a word.
void checkWholeUpToTheStop(const QString& path, int leastPictures)
{
    const stProbe probe = probeFile(path);
    QVERIFY2(probe.ok, qPrintable(probe.error));
    QVERIFY2(probe.stream("video")->packets >= leastPictures,
             qPrintable(QString::number(probe.stream("video")->packets)));
    QProcess ff;
    ff.start("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"});
    QVERIFY(ff.waitForFinished(60000));
    QCOMPARE(ff.readAllStandardError(), QByteArray());
}

} // namespace

class TstComponentRec : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_root;

    // No microphone in these tests.
    struct Rig : RecRig
    {
        Rig() { rec.encoder()->setIsAudio(false); }
    };

private slots:
    void initTestCase()
    {
        m_root = m_dir.filePath("content");
        QDir().mkpath(m_root);
        useTestSettings(m_dir, m_root);
    }

    void init() { clearRec(); }

    void settingsRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("used");
        QTest::newRow("size absent") << "" << QVariant() << QVariant(QSize(1280, 720));
        QTest::newRow("size 1920x1080") << "Size" << QVariant(QSize(1920, 1080)) << QVariant(QSize(1280, 720));
        QTest::newRow("size 640x480") << "Size" << QVariant(QSize(640, 480)) << QVariant(QSize(640, 480));
        QTest::newRow("size 0x0") << "Size" << QVariant(QSize(0, 0)) << QVariant(QSize(1280, 720));
        QTest::newRow("size -5x10") << "Size" << QVariant(QSize(-5, 10)) << QVariant(QSize(1280, 720));
        QTest::newRow("type 1") << "Type" << QVariant(1) << QVariant(1);
        QTest::newRow("type 2") << "Type" << QVariant(2) << QVariant(2);
        QTest::newRow("type 5") << "Type" << QVariant(5) << QVariant(0);
        QTest::newRow("type -1") << "Type" << QVariant(-1) << QVariant(0);
        QTest::newRow("interval -5") << "Interval" << QVariant(-5) << QVariant(60);
        QTest::newRow("interval 0") << "Interval" << QVariant(0) << QVariant(0);
        QTest::newRow("interval absent") << "" << QVariant() << QVariant(60);
        QTest::newRow("interval 24 hours") << "Interval" << QVariant(86400) << QVariant(86400);
        // Past about 24.8 days the wait in milliseconds no longer fits a timer's int.
        QTest::newRow("interval 30 days") << "Interval" << QVariant(2592000) << QVariant(86400);
        QTest::newRow("format 0") << "Format" << QVariant(0) << QVariant(0);
        QTest::newRow("format 7") << "Format" << QVariant(7) << QVariant(1);
    }
    void settingsRules()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, used);
        if (!key.isEmpty())
            setRec(qPrintable(key), stored);
        ClSetting setting;
        const stRecSettings s = readRecSettings(setting);
        const QString tag = QTest::currentDataTag();
        if (used.type() == QVariant::Size)
            QCOMPARE(QVariant(s.size), used);
        else if (tag.startsWith("type"))
            QCOMPARE(s.iType, used.toInt());
        else if (tag.startsWith("interval"))
            QCOMPARE(s.iInterval, used.toInt());
        else
            QCOMPARE(s.iFormat, used.toInt());
    }

    // Start without a path, record, stop: the default path, the messages and the file as ffprobe sees it.
    void continuousRecording()
    {
        setRec("Size", QSize(640, 360));
        setRec("Format", 0); // still an AVI file
        Rig r;
        // The clock runs from the start: the started message waits for the first picture.
        QElapsedTimer recording;
        recording.start();
        r.send(TvCmdId::REC_START);
        const QString path = r.startedPath();
        QVERIFY(r.rec.isFrameTimerActive());
        QVERIFY(QRegularExpression(QRegularExpression::escape(m_root + "/TAVO Orvane Suite/rec/") + "\\d{14}\\.avi$")
                    .match(path)
                    .hasMatch());
        // About a second of pictures at 15 a second, however slowly the machine pulls them.
        QTRY_VERIFY_WITH_TIMEOUT(r.hub.frameRequests() >= 16, 30000);
        r.send(TvCmdId::REC_STOP);
        const qint64 mostPackets = recording.elapsed() * 15 / 1000 + 2;
        QCOMPARE(r.stopReasons(), QList<int>{0}); // sent by the time stop returns
        QVERIFY(!r.rec.isFrameTimerActive());
        QVERIFY(!r.rec.encoder()->isEncoding());

        const stProbe probe = probeFile(path);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.streams.size(), 1);
        const stProbeStream* v = probe.stream("video");
        QCOMPARE(v->codec, QString("mjpeg"));
        QCOMPARE(QSize(v->width, v->height), QSize(640, 360));
        QCOMPARE(v->frameRate, QString("15/1"));
        QVERIFY2(v->packets >= 13 && v->packets <= mostPackets, qPrintable(QString::number(v->packets)));
        // The first picture is the hub's first answer, encoded at quality 80.
        QCOMPARE(firstVideoPacket(path), encodeJpeg(FakeHub::picture(QSize(640, 360), 0), 80));
        QVERIFY(r.hub.frameRequests() >= 10);
    }

    // clang-format off
    void givenPaths_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no extension") << "a\\b\\rec" << "a/b/rec.avi";
        QTest::newRow("trailing dot") << "c/rec." << "c/rec.avi";
        QTest::newRow("avi kept") << "d/rec.avi" << "d/rec.avi";
        QTest::newRow("AVI kept") << "e/rec.AVI" << "e/rec.AVI";
        QTest::newRow("other extension") << "f/rec.mov" << "f/rec.mov.avi";
    }
    // clang-format on
    void givenPaths()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        Rig r;
        r.send(TvCmdId::REC_START, m_dir.path() + "/given/" + given);
        const QString want = m_dir.path() + "/given/" + expected;
        QCOMPARE(r.startedPath(), want);
        QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(want) >= 1, 30000);
        r.send(TvCmdId::REC_STOP);
        QVERIFY(QFileInfo(want).size() > 2048);
    }

    void intervalPullsThroughTheHub()
    {
        setRec("Type", 1);
        setRec("Interval", 1);
        setRec("Size", QSize(320, 240));
        Rig r;
        r.send(TvCmdId::REC_START);
        QVERIFY(!r.rec.isFrameTimerActive());
        QCOMPARE(r.rec.encoder()->videoFrameRate(), ushort(5));
        // The first picture at the start, then pulls at 0, 1 and 2 s; stopped once the third is in the file.
        QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(r.startedPath()) >= 3, 30000);
        r.send(TvCmdId::REC_STOP);
        QCOMPARE(r.stopReasons(), QList<int>{0});
        const stProbe probe = probeFile(r.startedPath());
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.stream("video")->frameRate, QString("5/1"));
        QCOMPARE(probe.stream("video")->packets, 3);
        QCOMPARE(r.hub.frameRequests(), 4); // the first picture at the start, then one per interval
    }

    // An interval recording whose screen gives no picture at first (a screen-cast stream not yet flowing) says it
    // started as soon as a picture comes and its file has it, not an interval (60 s) later; meanwhile its first
    // picture is asked for a few times a second, not as fast as the pulls return.
    void intervalStartsWithItsFirstPicture()
    {
        setRec("Type", 1);
        setRec("Size", QSize(320, 240));
        const QString path = m_dir.filePath("intervalfirst/lesson.avi");
        Rig r;
        r.hub.setAnswerNull(true);
        QElapsedTimer waiting;
        waiting.start();
        r.send(TvCmdId::REC_START, path);
        // The start's pull and the first tick's came back empty, then the quick retries did.
        QTRY_VERIFY_WITH_TIMEOUT(r.hub.frameRequests() >= 5, 10000);
        QVERIFY(r.rec.encoder()->isEncoding());
        QVERIFY(r.hub.received(TvCmdId::REC_STARTED).isEmpty());
        const int asked = r.hub.frameRequests();
        QVERIFY2(asked <= 2 + waiting.elapsed() / 100, qPrintable(QString::number(asked)));
        r.hub.setAnswerNull(false);
        QCOMPARE(r.startedPath(), path);
        QCOMPARE(videoChunksWritten(path), 1);
        r.send(TvCmdId::REC_STOP);
        QCOMPARE(r.stopReasons(), QList<int>{0});
        const stProbe probe = probeFile(path);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.stream("video")->packets, 1);
    }

    void stopWhileIdleSendsNothing()
    {
        Rig r;
        r.send(TvCmdId::REC_STOP);
        r.send(TV_CMD{{TvCmdKey::CMD, QStringLiteral("not an id")}});
        QCoreApplication::processEvents();
        QVERIFY(r.hub.received().isEmpty());
    }

    // Sleep ends the recording, the file closed with its index before the notice returns.
    void sleepEndsTheRecording()
    {
        Rig r;
        r.send(TvCmdId::REC_START);
        const QString path = r.startedPath();
        QTest::qWait(300);
        r.power.onSystemSleep();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        QCOMPARE(u32At(data, 4), quint32(data.size() - 8));
        QVERIFY(data.contains("idx1"));
        QCOMPARE(r.stopReasons(), QList<int>{0});
    }

    // Too little space: nothing is written and no picture asked for, and the refusal reaches the hub as a failed
    // start that names the fault, so that the dial's button goes back and the teacher is told.
    void tooLittleDiskSpaceIsRefusedToTheHub()
    {
        QString why;
        if (!SmallVolume::available(&why))
            QSKIP(qPrintable(why));
        SmallVolume small;
        QVERIFY(small.mountTmpfs(16 << 20));
        ClSetting().setValue("env/RecPath", small.path());
        auto restore = qScopeGuard([&] { ClSetting().setValue("env/RecPath", m_root); });
        Rig r;
        QTest::ignoreMessage(QtDebugMsg, "checkDiskSpace(): false");
        r.send(TvCmdId::REC_START);
        QCOMPARE(r.stopReasons(), QList<int>{1});
        QVERIFY(r.hub.received(TvCmdId::REC_STARTED).isEmpty());
        const TV_CMD stopped = r.hub.received(TvCmdId::REC_STOPPED).first();
        QCOMPARE(TvCmd::saveFault(stopped), TV_MSG::eSAVE_FAULT_SPACE);
        QCOMPARE(stopped.value(TvCmdKey::SAVE_FOLDER).toString(), small.path());
        QCOMPARE(r.hub.frameRequests(), 0);
        QVERIFY(!r.rec.encoder()->isEncoding());
        QVERIFY(aviFilesUnder(small.path()).isEmpty());
    }

    // A save folder that cannot be made or written: the start is refused to the hub with the folder named, no
    // picture is asked for and nothing is written anywhere, never into the file-system root.
    void unwritableSaveFolderRefusesTheStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only volume") << "ro volume";
        QTest::newRow("read-only record folder") << "ro rec";
        QTest::newRow("plain file in place of the family folder") << "file";
        QTest::newRow("given path inside a plain file") << "given";
    }
    void unwritableSaveFolderRefusesTheStart()
    {
        QFETCH(QString, kind);
        QString why;
        const bool bMount = kind.startsWith("ro");
        if (bMount && !SmallVolume::available(&why))
            QSKIP(qPrintable(why));
        SmallVolume volume;
        QTemporaryDir plain;
        QString root = plain.filePath("root");
        QDir().mkpath(root);
        QVariant given;
        QString folder = root + "/TAVO Orvane Suite/rec";
        if (bMount) {
            // Large enough to pass the space check.
            QVERIFY(volume.mountTmpfs(qint64(1) << 30));
            root = volume.path();
            folder = root + "/TAVO Orvane Suite/rec";
            if (kind == "ro rec")
                QVERIFY(QDir().mkpath(folder));
            QVERIFY(volume.makeReadOnly());
        } else if (kind == "file") {
            QVERIFY(QFile(root + "/TAVO Orvane Suite").open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QFile(plain.filePath("blocker")).open(QIODevice::WriteOnly));
            given = plain.filePath("blocker/x.avi");
            folder = plain.filePath("blocker");
        }
        ClSetting().setValue("env/RecPath", root);
        const QStringList rootAvisBefore = aviFilesUnder("/", false);
        auto restore = qScopeGuard([&] {
            ClSetting().setValue("env/RecPath", m_root);
            // Tidies up after a recording into the file-system root.
            for (const QString& f : aviFilesUnder("/", false))
                if (!rootAvisBefore.contains(f))
                    QFile::remove(f);
        });
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Recording: the save folder \".*\" cannot be made or "
                                                "written; the recording is not started$"));
        {
            Rig r;
            r.send(TvCmdId::REC_START, given);
            QCOMPARE(r.hub.received(TvCmdId::REC_STARTED).size(), 0);
            QCOMPARE(r.stopReasons(), QList<int>{1});
            const TV_CMD stopped = r.hub.received(TvCmdId::REC_STOPPED).first();
            QCOMPARE(TvCmd::saveFault(stopped), TV_MSG::eSAVE_FAULT_FOLDER);
            QCOMPARE(stopped.value(TvCmdKey::SAVE_FOLDER).toString(), folder);
            QCOMPARE(r.hub.frameRequests(), 0);
            QVERIFY(!r.rec.encoder()->isEncoding());
        }
        QCOMPARE(aviFilesUnder("/", false), rootAvisBefore);
        QVERIFY(aviFilesUnder(plain.path()).isEmpty());
    }

    // Null pictures from the hub never hold the GUI thread; the recording has no pictures but ends normally.
    void nullPicturesDoNotFreeze()
    {
        Rig r;
        r.hub.setAnswerNull(true);
        // Were a null answer waited for on the GUI thread, the start and each pull would hold it for the whole
        // frame wait: ten pulls would take ten of them.
        constexpr qint64 kWaitMs = ClComponentRec::kFrameTries;
        // Taken before the start: where a file is named when made, the writer makes it at once.
        const QStringList filesBefore = aviFilesUnder(m_root);
        QElapsedTimer t;
        t.start();
        r.send(TvCmdId::REC_START);
        const qint64 start = t.elapsed();
        QVERIFY2(start < kWaitMs, qPrintable(QString::number(start)));
        const qint64 stall = longestStallUntil([&] { return r.hub.frameRequests() >= 10; });
        QVERIFY2(stall >= 0 && stall < kWaitMs, qPrintable(QString::number(stall)));
        QVERIFY2(t.elapsed() < 10 * kWaitMs / 2, qPrintable(QString::number(t.elapsed())));
        r.send(TvCmdId::REC_STOP);
        QCOMPARE(r.stopReasons(), QList<int>{0});
        // A recording that never got a picture leaves no file and never started.
        QVERIFY(r.hub.received(TvCmdId::REC_STARTED).isEmpty());
        QCOMPARE(aviFilesUnder(m_root), filesBefore);
    }

    // A screen refused for good ends the recording: before any picture as a failed start that leaves no file (and
    // was never said to have started), after pictures as a normal stop that keeps a whole file.
    void refusedScreenEndsTheRecording_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("refusedFrom");
        QTest::addColumn<bool>("nullBefore");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("reason");
        QTest::newRow("continuous, refused at once") << 0 << 0 << false << false << 1;
        QTest::newRow("interval, refused at once") << 1 << 0 << false << false << 1;
        QTest::newRow("continuous, null pictures then refused") << 0 << 5 << true << false << 1;
        QTest::newRow("interval, null pictures then refused") << 1 << 2 << true << false << 1;
        QTest::newRow("continuous, pictures then refused") << 0 << 8 << false << true << 0;
        QTest::newRow("interval, pictures then refused") << 1 << 2 << false << true << 0;
    }
    void refusedScreenEndsTheRecording()
    {
        QFETCH(int, type);
        QFETCH(int, refusedFrom);
        QFETCH(bool, nullBefore);
        QFETCH(bool, started);
        QFETCH(int, reason);
        setRec("Type", type);
        setRec("Interval", 1);
        setRec("Size", QSize(320, 240));
        Rig r;
        r.hub.setAnswerNull(nullBefore);
        r.hub.setRefusedFrom(refusedFrom);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Recording: the screen can(not| no longer) be grabbed"));
        const QString path = m_dir.filePath(QStringLiteral("refused/%1.avi").arg(QTest::currentDataTag()));
        r.send(TvCmdId::REC_START, path);
        QCOMPARE(!r.startedPath().isEmpty(), started);
        QTRY_COMPARE_WITH_TIMEOUT(r.stopReasons(), QList<int>{reason}, 10000);
        QTRY_VERIFY(!r.rec.encoder()->isEncoding());
        QVERIFY(!r.rec.isFrameTimerActive());
        const int asked = r.hub.frameRequests();
        QTest::qWait(300);
        QCOMPARE(r.hub.frameRequests(), asked); // nothing more is asked for
        if (reason != 0) {
            QVERIFY(!QFileInfo::exists(path));
            return;
        }
        const stProbe probe = probeFile(path);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QVERIFY(probe.stream("video")->packets >= 1);
    }

    void nullPicturesEndIntervalPullsAtOnce()
    {
        setRec("Type", 1);
        setRec("Interval", 1);
        Rig r;
        r.hub.setAnswerNull(true);
        r.send(TvCmdId::REC_START);
        // Neither the pulls at 0 and 1 s nor the stop wait out the frame wait.
        constexpr qint64 kWaitMs = ClComponentRec::kFrameTries;
        const qint64 stall = longestStallUntil([&] { return r.hub.frameRequests() >= 2; });
        QVERIFY2(stall >= 0 && stall < kWaitMs, qPrintable(QString::number(stall)));
        QElapsedTimer t;
        t.start();
        r.send(TvCmdId::REC_STOP);
        QVERIFY2(t.elapsed() < kWaitMs, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(r.stopReasons(), QList<int>{0});
    }

    // A second start ends the running recording (stopped 0) and starts the next one.
    void startDuringRecordingRestarts()
    {
        Rig r;
        r.send(TvCmdId::REC_START, m_dir.filePath("restart/one"));
        QCOMPARE(r.startedPath(), m_dir.filePath("restart/one.avi"));
        r.send(TvCmdId::REC_START, m_dir.filePath("restart/two"));
        QCOMPARE(r.stopReasons(), QList<int>{0});
        QCOMPARE(r.startedPath(), m_dir.filePath("restart/two.avi"));
        QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(m_dir.filePath("restart/two.avi")) >= 1, 30000);
        r.send(TvCmdId::REC_STOP);
        QCOMPARE(r.stopReasons(), (QList<int>{0, 0}));
        QVERIFY(probeFile(m_dir.filePath("restart/one.avi")).ok);
        QVERIFY(probeFile(m_dir.filePath("restart/two.avi")).ok);
    }

    // A recording never takes the name of a file that is there: two in one second, and names already taken for
    // the coming seconds (a copied file, a clock put back), each keep their own file; the others are untouched.
    void recordingsNeverReuseAName()
    {
        const QString folder = m_root + "/TAVO Orvane Suite/rec";
        QVERIFY(QDir().mkpath(folder));
        const QDateTime now = QDateTime::currentDateTime();
        QMap<QString, QByteArray> planted;
        for (int s = 0; s < 4; ++s) {
            const QString stem = folder + "/" + now.addSecs(s).toString("yyyyMMddhhmmss");
            for (const QString& name : {stem + ".avi", stem + "_1.avi"}) {
                QFile f(name);
                if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    f.write("taken");
                f.close();
                QVERIFY(f.open(QIODevice::ReadOnly));
                planted.insert(name, f.readAll());
            }
        }
        const QString given = m_dir.filePath("again/rec.avi");
        QVERIFY(QDir().mkpath(m_dir.filePath("again")));
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            Rig r;
            r.send(TvCmdId::REC_START);
            paths << r.startedPath();
            QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(paths.last()) >= 1, 30000);
            r.send(TvCmdId::REC_STOP);
            Rig g;
            g.send(TvCmdId::REC_START, given);
            paths << g.startedPath();
            QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(paths.last()) >= 1, 30000);
            g.send(TvCmdId::REC_STOP);
        }
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
        QCOMPARE(paths[1], given);
        QCOMPARE(paths[3], m_dir.filePath("again/rec_1.avi"));
        for (const QString& path : paths) {
            QVERIFY2(!planted.contains(path), qPrintable(path));
            const stProbe probe = probeFile(path);
            QVERIFY2(probe.ok && probe.stream("video")->packets >= 1, qPrintable(path + probe.error));
        }
        for (auto it = planted.cbegin(); it != planted.cend(); ++it) {
            QFile f(it.key());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), it.value());
        }
    }

    // The started message goes with the file's first picture, the file whole under its name, and names it: a name
    // taken between the start and the first picture is skipped (where the file gets its name only then), and the
    // message names the file written; the file that was there is untouched.
    void startedNamesTheFileWritten()
    {
        const QString folder = m_dir.filePath("named");
        QVERIFY(QDir().mkpath(folder));
        const QString wanted = folder + "/lesson.avi";
        Rig r;
        r.hub.setAnswerNull(true);
        r.send(TvCmdId::REC_START, wanted);
        QTRY_VERIFY_WITH_TIMEOUT(r.hub.frameRequests() >= 3, 10000);
        QVERIFY(r.rec.encoder()->isEncoding());
        // No picture yet: not started. Where a file is named when made, the writer has made it by now.
        if (!unnamedFilesIn(folder))
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(wanted), 10000);
        QCOMPARE(r.hub.received(TvCmdId::REC_STARTED).size(), 0);
        QFile theirs(wanted);
        const bool bTaken = theirs.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        QCOMPARE(bTaken, unnamedFilesIn(folder));
        if (bTaken) {
            theirs.write("theirs");
            theirs.close();
        }
        r.hub.setAnswerNull(false);
        const QString expected = bTaken ? folder + "/lesson_1.avi" : wanted;
        QCOMPARE(r.startedPath(), expected);
        QVERIFY(videoChunksWritten(expected) >= 1);
        r.send(TvCmdId::REC_STOP);
        QCOMPARE(r.stopReasons(), QList<int>{0});
        QCOMPARE(r.hub.received(TvCmdId::REC_STARTED).size(), 1);
        QVERIFY(probeFile(expected).ok);
        if (bTaken) {
            QVERIFY(theirs.open(QIODevice::ReadOnly));
            QCOMPARE(theirs.readAll(), QByteArray("theirs"));
        }
    }

    // A stop while the writer's word that the file has its name is still on its way: the started message, naming
    // the file, comes before the stopped one.
    void nameOnItsWayComesBeforeTheEnd()
    {
        const QString path = m_dir.filePath("onitsway/rec.avi");
        Rig r;
        r.send(TvCmdId::REC_START, path);
        // No event is handled meanwhile: the word waits in the queue.
        QDeadlineTimer deadline(30000);
        while (videoChunksWritten(path) < 1 && !deadline.hasExpired())
            QThread::msleep(5);
        QVERIFY(r.hub.received(TvCmdId::REC_STARTED).isEmpty());
        r.send(TvCmdId::REC_STOP);
        QCOMPARE(r.stopReasons(), QList<int>{0});
        QStringList told;
        for (const TV_CMD& c : r.hub.received()) {
            if (TvCmd::is(c, TvCmdId::REC_STARTED))
                told << "started " + c.value(TvCmdKey::PARAM1).toString();
            else if (TvCmd::is(c, TvCmdId::REC_STOPPED))
                told << "stopped";
        }
        QCOMPARE(told, (QStringList{"started " + path, "stopped"}));
        QVERIFY(probeFile(path).ok);
    }

    // After a split the file written is the split one: its loss is told as such, named, while the first file
    // stays whole.
    void splitFileIsTheOneChecked()
    {
        const QString folder = m_dir.filePath("splitcheck");
        QVERIFY(QDir().mkpath(folder));
        setRec("Size", QSize(320, 240));
        Rig r;
        r.rec.encoder()->setThreadFactory([](eENCODER_CONTAINER_TYPE) -> AbstEncoderThread* {
            auto* t = new ClMJPGEncodeThread();
            t->setSplitLimit(400 << 10);
            return t;
        });
        r.send(TvCmdId::REC_START, folder + "/talk");
        QCOMPARE(r.startedPath(), folder + "/talk.avi");
        const QString split = folder + "/talk_0.avi";
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(split), 30000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Recording: \".*/talk_0.avi\" has no name any more"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Recording: writing \".*/talk_0.avi\" failed \\(the "
                                                "folder cannot be written\\); the recording is stopped, its "
                                                "file is gone$"));
        QVERIFY(QFile::remove(split));
        QTRY_COMPARE_WITH_TIMEOUT(r.stopReasons(), QList<int>{6}, 10000);
        QCOMPARE(r.hub.received(TvCmdId::REC_STARTED).size(), 1);
        QVERIFY(probeFile(folder + "/talk.avi").ok);
    }

    // The save folder removed during a recording: the recording ends at the next header update as a write
    // failure, and the hub is told, naming the folder.
    void removedFolderEndsTheRecording()
    {
        const QString folder = m_dir.filePath("removed");
        QVERIFY(QDir().mkpath(folder));
        Rig r;
        r.send(TvCmdId::REC_START, folder + "/lesson");
        QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(folder + "/lesson.avi") >= 2, 30000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Recording: \".*/lesson.avi\" has no name any more"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Recording: writing \".*/lesson.avi\" failed \\(the "
                                                "folder cannot be written\\); the recording is stopped, its "
                                                "file is gone$"));
        QVERIFY(QDir(folder).removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(r.stopReasons(), QList<int>{6}, 10000);
        const TV_CMD stopped = r.hub.received(TvCmdId::REC_STOPPED).first();
        QCOMPARE(TvCmd::saveFault(stopped), TV_MSG::eSAVE_FAULT_FOLDER);
        QCOMPARE(stopped.value(TvCmdKey::SAVE_FOLDER).toString(), folder);
    }

    // A full disk ends the recording with 6, says why in the log and tells the hub; the file plays up to its
    // last whole chunk.
    void fullDiskStopsWithSix()
    {
        QString why;
        if (!SmallVolume::available(&why))
            QSKIP(qPrintable(why));
        SmallVolume small;
        QVERIFY(small.mountTmpfs(400 << 10));
        Rig r;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Recording: writing \".*/full.avi\" failed \\(the "
                                                "volume is full\\); the recording is stopped, its file "
                                                "kept up to here$"));
        r.send(TvCmdId::REC_START, small.filePath("full"));
        QTRY_COMPARE_WITH_TIMEOUT(r.stopReasons(), QList<int>{6}, 20000);
        QTRY_VERIFY(!r.rec.encoder()->isEncoding());
        const TV_CMD stopped = r.hub.received(TvCmdId::REC_STOPPED).first();
        QCOMPARE(TvCmd::saveFault(stopped), TV_MSG::eSAVE_FAULT_SPACE);
        QCOMPARE(stopped.value(TvCmdKey::SAVE_FOLDER).toString(), small.path());
        checkWholeUpToTheStop(small.filePath("full.avi"), 2);
    }

    // The volume of the record folder fills while a recording runs (a real ext4 file system): the recording
    // stops, the log says why, the hub is told, and the file is whole up to the stop.
    void diskFillsDuringARecording()
    {
        QString why;
        if (!SmallVolume::available(&why))
            QSKIP(qPrintable(why));
        SmallVolume volume;
        QVERIFY(volume.mountExt4(qint64(1) << 30));
        ClSetting().setValue("env/RecPath", volume.path());
        auto restore = qScopeGuard([&] { ClSetting().setValue("env/RecPath", m_root); });
        setRec("Size", QSize(640, 360));
        Rig r;
        r.send(TvCmdId::REC_START);
        const QString path = r.startedPath();
        QVERIFY(path.startsWith(volume.path() + "/TAVO Orvane Suite/rec/"));
        QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(path) >= 5, 30000);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Recording: writing \".*\" failed \\(the volume "
                                                "is full\\); the recording is stopped, its file kept "
                                                "up to here$"));
        QVERIFY(volume.fill(0));
        QTRY_COMPARE_WITH_TIMEOUT(r.stopReasons(), QList<int>{6}, 30000);
        QTRY_VERIFY(!r.rec.encoder()->isEncoding());
        QCOMPARE(TvCmd::saveFault(r.hub.received(TvCmdId::REC_STOPPED).first()), TV_MSG::eSAVE_FAULT_SPACE);
        checkWholeUpToTheStop(path, 5);
    }

    void destructionEndsARecording()
    {
        QString path;
        {
            Rig r;
            QSignalSpy encoded(&r.rec, &ClComponentRec::sigAddJpgData);
            r.send(TvCmdId::REC_START);
            path = r.startedPath();
            // A few pictures have reached the encoder, whose thread writes the newest at each tick.
            QTRY_VERIFY_WITH_TIMEOUT(encoded.count() >= 3, 30000);
        }
        const stProbe probe = probeFile(path);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QVERIFY(probe.stream("video")->packets >= 1);
    }
};

QTEST_MAIN(TstComponentRec)
#include "tst_componentrec.moc"
