#include "AbstEncoderThread.h"

AbstEncoderThread::AbstEncoderThread()
{
    registerEncoderTypes();
    // The slots run on the recording's own event loop.
    moveToThread(this);
}

AbstEncoderThread::~AbstEncoderThread()
{
    if (isRunning()) {
        slotThreadEnd();
        wait();
    }
}

void AbstEncoderThread::slotThreadEnd()
{
    if (QThread::currentThread() == this) {
        quit();
        return;
    }
    // Queued behind the pictures and sound already sent, and kept until the loop runs if it has not yet.
    // By name: the call is then made entirely inside Qt's event queue.
    QMetaObject::invokeMethod(this, "slotQuitLoop", Qt::QueuedConnection);
}

void AbstEncoderThread::slotQuitLoop()
{
    quit();
}

void AbstEncoderThread::requestEnd(eENCODER_STOP_REASON eReason)
{
    int expected = 0;
    m_iRequestedReason.compare_exchange_strong(expected, int(eReason));
    slotThreadEnd();
}

void AbstEncoderThread::reportStop(eENCODER_STOP_REASON eReason)
{
    m_iFinalReason.store(int(eReason));
    emit sigEncodeStopped(eReason);
}
