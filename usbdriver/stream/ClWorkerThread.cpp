#include "ClWorkerThread.h"

ClWorkerThread::ClWorkerThread(QObject* parent) : QThread(parent) {}

void ClWorkerThread::run()
{
    work();
    done.store(true, std::memory_order_release);
}

bool ClWorkerThread::join(int ms)
{
    const bool ended = ms < 0 ? wait() : wait(static_cast<unsigned long>(ms));
    // Pairs with the release at the end of run(): the loop's writes happen before the join returns.
    if (ended)
        done.load(std::memory_order_acquire);
    return ended;
}

void ClWorkerThread::stopAndJoin()
{
    stop();
    join();
}
