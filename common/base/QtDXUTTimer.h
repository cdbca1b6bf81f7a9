#ifndef QTDXUTTIMER_H
#define QTDXUTTIMER_H

#include <QObject>

// Stopwatch in seconds. Absolute readings are seconds since the epoch; intervals are measured on the
// monotonic clock, so setting the wall clock never makes an elapsed time jump.
class QtDXUTTimer : public QObject
{
    Q_OBJECT
public:
    explicit QtDXUTTimer(QObject* parent = nullptr);

    double getAbsoluteTime();
    double getElapsedTime();

    void resetFunc();
    void startFunc();
    void stopFunc();
    void advanceFunc();

signals:
    void absoluteTime(double dTime);
    void elapsedTime(double dTime);

public slots:
    void reset();
    void start();
    void stop();
    void advance();

private:
    static double now();

    bool m_bTimerStopped = true;
    double m_dStopTime = 0.0;
    double m_dBaseTime = 0.0;
};

#endif // QTDXUTTIMER_H
