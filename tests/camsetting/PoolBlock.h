#ifndef POOLBLOCK_H
#define POOLBLOCK_H

#include <QSemaphore>
#include <QThreadPool>

// Keeps the pool's only thread busy so that a queued request stays in the queue.
struct PoolBlock
{
    QSemaphore started, release;
    int oldMax = QThreadPool::globalInstance()->maxThreadCount();
    PoolBlock()
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] {
            started.release();
            release.acquire();
        });
        started.acquire();
    }
    ~PoolBlock()
    {
        release.release();
        QThreadPool::globalInstance()->waitForDone(5000);
        QThreadPool::globalInstance()->setMaxThreadCount(oldMax);
    }
};

#endif // POOLBLOCK_H
