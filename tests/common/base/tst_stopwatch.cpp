/*
 * Tests the QtDXUTTimer stopwatch: each getElapsedTime call emits elapsedTime once with the value
 * it returns, and while running it also takes an absolute reading and emits absoluteTime. reset()
 * starts the count from zero and runs it; stop() freezes it, and start() resumes without counting
 * the stopped stretch. Each timed check is bounded from below by the sleep length and from above
 * by an outside QElapsedTimer plus 5 ms. A slow machine therefore only widens the allowed range.
 */
#include "QtDXUTTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <sys/time.h>

class TstStopwatch : public QObject
{
    Q_OBJECT
private slots:
    void newStopwatchReadsZero()
    {
        QtDXUTTimer t;
        QSignalSpy abs(&t, &QtDXUTTimer::absoluteTime);
        QSignalSpy el(&t, &QtDXUTTimer::elapsedTime);
        // qWait keeps processing events, yet a stopwatch that was never started counts none of
        // these 20 ms.
        QTest::qWait(20);
        QCOMPARE(t.getElapsedTime(), 0.0);
        // Stopped: no absolute reading is taken.
        QCOMPARE(abs.count(), 0);
        // Even a stopped reading emits elapsedTime exactly once.
        QCOMPARE(el.count(), 1);
        QCOMPARE(el.at(0).at(0).toDouble(), 0.0);
    }

    void resetThenRead()
    {
        QtDXUTTimer t;
        QElapsedTimer outside;
        t.reset();
        outside.start();
        QTest::qSleep(150);
        // Spies are made after reset so that they count only the signals of the single reading
        // below.
        QSignalSpy abs(&t, &QtDXUTTimer::absoluteTime);
        QSignalSpy el(&t, &QtDXUTTimer::elapsedTime);
        const double e = t.getElapsedTime();
        const double seen = outside.nsecsElapsed() / 1e9;
        // 0.149 allows 1 ms of rounding below the 150 ms sleep. The 5 ms above covers the gap
        // between reset() and outside.start().
        QVERIFY2(e >= 0.149 && e <= seen + 0.005, qPrintable(QString("%1 / %2").arg(e).arg(seen)));
        // A fractional value shows the reading has resolution below whole seconds.
        QVERIFY(e != std::floor(e));
        QCOMPARE(abs.count(), 1);
        QCOMPARE(el.count(), 1);
        QCOMPARE(el.at(0).at(0).toDouble(), e);
    }

    void stoppedIntervalDoesNotCount()
    {
        // The running stretches are timed from outside, so a busy machine cannot make the test fail.
        QtDXUTTimer t;
        QElapsedTimer first, second;
        t.reset();
        first.start();
        QTest::qSleep(100);
        t.stop();
        const double run1 = first.nsecsElapsed() / 1e9;
        QTest::qSleep(200);
        t.start();
        second.start();
        QTest::qSleep(100);
        const double e = t.getElapsedTime();
        const double run2 = second.nsecsElapsed() / 1e9;
        // Two 100 ms runs give at least 0.199 s. The upper bound excludes the 200 ms pause, which
        // would push e to about 0.4 s.
        QVERIFY2(e >= 0.199 && e <= run1 + run2 + 0.005, qPrintable(QString("%1 / %2").arg(e).arg(run1 + run2)));
    }

    void secondStopKeepsFirstStopTime()
    {
        QtDXUTTimer t;
        t.resetFunc();
        QTest::qSleep(50);
        t.stopFunc();
        const double first = t.getElapsedTime();
        QTest::qSleep(80);
        t.stopFunc();
        // A second stopFunc on a stopped stopwatch keeps the first stop time, so the reading stays
        // frozen.
        QCOMPARE(t.getElapsedTime(), first);
        QTest::qSleep(30);
        QCOMPARE(t.getElapsedTime(), first);
    }

    void startWithoutResetStartsFromNow()
    {
        QtDXUTTimer t;
        QElapsedTimer outside;
        t.start();
        outside.start();
        QTest::qSleep(50);
        const double e = t.getElapsedTime();
        // A fresh stopwatch that is started without reset counts from the start() call.
        QVERIFY2(e >= 0.049 && e <= outside.nsecsElapsed() / 1e9 + 0.005, qPrintable(QString::number(e)));
        // Starting a running stopwatch changes nothing.
        t.start();
        QVERIFY(t.getElapsedTime() >= e);
    }

    void resetFromStoppedRuns()
    {
        QtDXUTTimer t;
        t.reset();
        t.stop();
        // reset on a stopped stopwatch also sets it running again, from zero.
        t.reset();
        QTest::qSleep(30);
        QVERIFY(t.getElapsedTime() >= 0.029);
        t.advance(); // does nothing
        QVERIFY(t.getElapsedTime() >= 0.029);
    }

    void absoluteTimeIsEpochSecondsWithMicroseconds()
    {
        QtDXUTTimer t;
        QSignalSpy abs(&t, &QtDXUTTimer::absoluteTime);
        timeval tv;
        gettimeofday(&tv, nullptr);
        const double wall = tv.tv_sec + tv.tv_usec * 0.000001;
        const double a = t.getAbsoluteTime();
        // The reading is wall-clock seconds since the epoch, within half a second of gettimeofday.
        QVERIFY(std::fabs(a - wall) < 0.5);
        QCOMPARE(abs.count(), 1);
        QCOMPARE(abs.at(0).at(0).toDouble(), a);
        // Readings advance in steps well below a millisecond.
        double prev = t.getAbsoluteTime(), minStep = 1.0;
        for (int i = 0; i < 2000; ++i) {
            const double cur = t.getAbsoluteTime();
            // Successive readings never go backwards. minStep keeps the smallest nonzero increase
            // seen over 2000 readings.
            QVERIFY(cur >= prev);
            if (cur > prev)
                minStep = std::min(minStep, cur - prev);
            prev = cur;
        }
        QVERIFY2(minStep < 0.0005, qPrintable(QString::number(minStep)));
    }
};

// The test runs under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TstStopwatch)
#include "tst_stopwatch.moc"
