/*
 * Grabs a screen area through the window's screen, or the primary screen when there is no window,
 * and lets pending window changes reach the display first.
 */
#include "ClScreenGrabber.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

QPixmap ClScreenGrabber::grab(QWindow* on, WId wid, int x, int y, int w, int h)
{
    QScreen* screen = on ? on->screen() : QGuiApplication::primaryScreen();
    if (!screen || w <= 0 || h <= 0)
        return QPixmap();
    return screen->grabWindow(wid, x, y, w, h);
}

void ClScreenGrabber::settle()
{
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    QElapsedTimer clock;
    clock.start();
    // Events keep being handled during the wait, in slices of up to 10 ms with 5 ms sleeps between
    // them, until kSettleMs have passed.
    while (clock.elapsed() < kSettleMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    QGuiApplication::sync();
}
