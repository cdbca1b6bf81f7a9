// The recording's start and stop without the hub: the screen readied before the start, the recorder's words, and
// the bounded wait for the end that runs no loop of its own.
#include "AbsRecordingScreen.h"
#include "ClRecordingControl.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The screen: answers every readying now or when told, and counts the ends.
struct FakeScreen : AbsRecordingScreen
{
    bool hold = false;
    bool ready = true;
    int ends = 0;
    QList<std::function<void(bool)>> asked;
    void prepareRecording(std::function<void(bool)> done) override
    {
        if (hold)
            asked << std::move(done);
        else
            done(ready);
    }
    void endRecordingFrames() override { ++ends; }
    void answer(bool bReady)
    {
        for (const auto& done : std::exchange(asked, {}))
            done(bReady);
    }
};

// The recorder: answers a start at once, or when told while holdStarted (as the real one does once the file has
// its name), and a stop after stopDelayMs (never when negative).
class FakeRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList got;
    int stopDelayMs = 0;
    bool holdStarted = false;
    void tellStarted() { emit sigSendCmd(TvCmd::make(TvCmdId::REC_STARTED)); }
    void tellStopped() { emit sigSendCmd(TvCmd::make(TvCmdId::REC_STOPPED)); }
signals:
    void sigSendCmd(TV_CMD cmd);
public slots:
    void slotRecvCmd(TV_CMD cmd)
    {
        if (TvCmd::is(cmd, TvCmdId::REC_START)) {
            got << "start";
            if (!holdStarted)
                tellStarted();
        } else if (TvCmd::is(cmd, TvCmdId::REC_STOP)) {
            got << "stop";
            if (stopDelayMs == 0)
                emit sigSendCmd(TvCmd::make(TvCmdId::REC_STOPPED));
            else if (stopDelayMs > 0)
                QTimer::singleShot(stopDelayMs, this, [this] { emit sigSendCmd(TvCmd::make(TvCmdId::REC_STOPPED)); });
        }
    }
};

struct Rig
{
    FakeScreen screen;
    FakeRecorder recorder;
    std::unique_ptr<ClRecordingControl> control = std::make_unique<ClRecordingControl>(&screen);
    QSignalSpy started{control.get(), &ClRecordingControl::sigStarted};
    QSignalSpy stopped{control.get(), &ClRecordingControl::sigStopped};
    Rig()
    {
        QObject::connect(control.get(), &ClRecordingControl::sigSendCmd, &recorder, &FakeRecorder::slotRecvCmd);
        QObject::connect(&recorder, &FakeRecorder::sigSendCmd, control.get(), &ClRecordingControl::slotRecvCmd);
    }
};

// What a wait for the end was told, and when.
struct Told
{
    int times = 0;
    bool closed = false;
    qint64 afterMs = -1;
    QElapsedTimer clock;
    std::function<void(bool)> taker()
    {
        clock.start();
        return [this](bool b) {
            ++times;
            closed = b;
            afterMs = clock.elapsed();
        };
    }
};

} // namespace

class TstRecordingControl : public QObject
{
    Q_OBJECT
private slots:
    // A start asks the screen first and sends the recorder its command only once it is ready; the recorder's words
    // are told on, the dial's own stop marked; the screen is let go at the end.
    void startAndStop()
    {
        Rig r;
        r.screen.hold = true;
        r.control->start();
        QVERIFY(r.control->isStarting());
        QCOMPARE(r.recorder.got, QStringList());
        r.screen.answer(true);
        QVERIFY(!r.control->isStarting());
        QVERIFY(r.control->isRecording());
        QCOMPARE(r.recorder.got, QStringList{"start"});
        QCOMPARE(r.started.count(), 1);
        r.control->stop(true);
        QVERIFY(!r.control->isRecording());
        QCOMPARE(r.stopped.count(), 1);
        QCOMPARE(r.stopped.first().first().toBool(), true);
        QCOMPARE(r.screen.ends, 1);
        // A stop the dial did not ask for: its button is to be turned back.
        r.screen.hold = false;
        r.control->start();
        r.control->stop(false);
        QCOMPARE(r.stopped.last().first().toBool(), false);
    }

    // The wait for the end: told at once when nothing records; told once the recorder says the file is closed,
    // however long within its bound; told "not closed" at the bound, with a line in the log, when it never says so.
    void waitForTheEnd_data()
    {
        QTest::addColumn<int>("stopDelayMs");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("closed");
        QTest::newRow("nothing records") << 0 << false << true;
        QTest::newRow("closed at once") << 0 << true << true;
        QTest::newRow("closed later") << 200 << true << true;
        QTest::newRow("never closed") << -1 << true << false;
    }
    void waitForTheEnd()
    {
        QFETCH(int, stopDelayMs);
        QFETCH(bool, recording);
        QFETCH(bool, closed);
        Rig r;
        r.recorder.stopDelayMs = stopDelayMs;
        if (recording)
            r.control->start();
        if (!closed)
            QTest::ignoreMessage(QtWarningMsg, "The recording did not report its end within 300 ms");
        Told told;
        r.control->stopThen(closed ? 60000 : 300, told.taker());
        QCOMPARE(told.times, stopDelayMs > 0 ? 0 : (closed ? 1 : 0));
        QTRY_COMPARE_WITH_TIMEOUT(told.times, 1, 30000);
        QCOMPARE(told.closed, closed);
        if (!closed)
            QVERIFY2(told.afterMs >= 280, qPrintable(QString::number(told.afterMs)));
        QCOMPARE(r.recorder.got.count("stop"), recording ? 1 : 0);
        // The end was the program's own: the dial's button is not turned back.
        if (recording && closed)
            QCOMPARE(r.stopped.last().first().toBool(), true);
        QTest::qWait(50);
        QCOMPARE(told.times, 1);
    }

    // A wait while the screen is readied ends the start there (its question withdrawn) and is told at once; an
    // answer that comes later starts nothing. No start is taken while a wait lasts.
    void waitWhileStarting()
    {
        Rig r;
        r.screen.hold = true;
        r.control->start();
        Told told;
        r.control->stopThen(1000, told.taker());
        QCOMPARE(told.times, 1);
        QVERIFY(told.closed);
        QCOMPARE(r.screen.ends, 1);
        r.screen.answer(true);
        QCOMPARE(r.recorder.got, QStringList());
        QVERIFY(!r.control->isRecording());

        r.screen.hold = false;
        r.recorder.stopDelayMs = 200;
        r.control->start();
        Told last;
        r.control->stopThen(60000, last.taker());
        r.control->start();
        QCOMPARE(r.recorder.got, (QStringList{"start", "stop"}));
        QTRY_COMPARE_WITH_TIMEOUT(last.times, 1, 30000);
        r.control->start();
        QCOMPARE(r.recorder.got, (QStringList{"start", "stop", "start"}));
    }

    // A start while the last recording is still ending goes once that end has come: the end is the last
    // recording's, the screen is let go for it alone, and the new recording is the one recording. A stop before
    // that end withdraws the waiting start.
    void startWhileTheLastEnds()
    {
        Rig r;
        r.recorder.stopDelayMs = 200;
        r.control->start();
        r.control->stop(true);
        r.control->start();
        QVERIFY(r.control->isStarting());
        QCOMPARE(r.recorder.got, (QStringList{"start", "stop"}));
        QTRY_COMPARE_WITH_TIMEOUT(r.recorder.got, (QStringList{"start", "stop", "start"}), 30000);
        QVERIFY(r.control->isRecording());
        QCOMPARE(r.started.count(), 2);
        QCOMPARE(r.stopped.count(), 1);
        QCOMPARE(r.screen.ends, 1);

        r.control->stop(true);
        r.control->start();
        r.control->stop(true);
        QVERIFY(!r.control->isStarting());
        QTRY_COMPARE_WITH_TIMEOUT(r.stopped.count(), 2, 30000);
        QVERIFY(!r.control->isRecording());
        QCOMPARE(r.recorder.got.count("start"), 2);
        QCOMPARE(r.screen.ends, 2);
    }

    // The recorder's started word comes once the file has its name, a moment after its start: meanwhile the start
    // is under way. A second start is the same start; a stop reaches the recorder, and its end, with or without a
    // file named at the last moment, is the dial's own; a wait for the end waits for it and no start is taken
    // meanwhile.
    void startedOnceTheFileIsNamed_data()
    {
        QTest::addColumn<bool>("byWait");
        QTest::addColumn<bool>("namedAtTheEnd");
        QTest::newRow("stop, no file") << false << false;
        QTest::newRow("stop, file named at the end") << false << true;
        QTest::newRow("wait, no file") << true << false;
        QTest::newRow("wait, file named at the end") << true << true;
    }
    void startedOnceTheFileIsNamed()
    {
        QFETCH(bool, byWait);
        QFETCH(bool, namedAtTheEnd);
        Rig r;
        r.recorder.holdStarted = true;
        r.recorder.stopDelayMs = -1;
        r.control->start();
        QVERIFY(r.control->isStarting());
        QVERIFY(!r.control->isRecording());
        r.control->start();
        QCOMPARE(r.recorder.got, QStringList{"start"});
        Told told;
        if (byWait)
            r.control->stopThen(60000, told.taker());
        else
            r.control->stop(true);
        QCOMPARE(r.recorder.got, (QStringList{"start", "stop"}));
        QCOMPARE(told.times, 0);
        r.control->start();
        QCOMPARE(r.recorder.got.count("start"), 1);
        if (namedAtTheEnd)
            r.recorder.tellStarted();
        r.recorder.tellStopped();
        QCOMPARE(told.times, byWait ? 1 : 0);
        QCOMPARE(r.started.count(), namedAtTheEnd ? 1 : 0);
        QCOMPARE(r.stopped.count(), 1);
        QCOMPARE(r.stopped.first().first().toBool(), true);
        QVERIFY(!r.control->isRecording());
        QCOMPARE(r.screen.ends, 1);
        // The start asked for while the last one ended follows it, unless the wait took it back.
        QCOMPARE(r.recorder.got.count("start"), byWait ? 1 : 2);
    }

    // The screen's answer after the control is gone reaches nothing.
    void answerAfterTheEnd()
    {
        Rig r;
        r.screen.hold = true;
        r.control->start();
        r.control.reset();
        r.screen.answer(true);
        QCOMPARE(r.recorder.got, QStringList());
    }
};

QTEST_GUILESS_MAIN(TstRecordingControl)
#include "tst_recordingcontrol.moc"
