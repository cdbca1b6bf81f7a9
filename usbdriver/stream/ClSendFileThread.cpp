/*
 * Uploads a file to the camera: setFileName reads it whole, then the thread's work sends it in
 * chunks through camera command 702. Once every chunk has gone without error, it keeps asking with
 * the same command until the camera answers 1.
 */
#include "ClSendFileThread.h"

#include "ClImDrvCtrl.h"

#include <QDebug>
#include <QFile>
#include <QVariant>

ClSendFileThread::ClSendFileThread(QObject* parent, ClImDrvCtrl* controller) : ClWorkerThread(parent), ctrl(controller)
{
}

ClSendFileThread::~ClSendFileThread()
{
    stopAndJoin();
}

bool ClSendFileThread::setFileName(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // readAll replaces any earlier file, and remainingSize restarts at its full size.
    fileData = file.readAll();
    remainingSize = fileData.size();
    return true;
}

int ClSendFileThread::chunkSize(int remaining)
{
    if (remaining > kChunkSize)
        return kChunkSize;
    // A last transfer that would end exactly on a packet boundary is split off 32 bytes early.
    if ((remaining + 40) % 512 == 0 && remaining > 32)
        return remaining - 32;
    return remaining;
}

void ClSendFileThread::work()
{
    // Each upload is a new thread: a stop requested before the loop runs must not be cleared away.
    if (sendChunks())
        pollCamera();
    // Leaves the stop flag set whichever way the upload ended.
    stopSignal.request();
}

bool ClSendFileThread::sendChunks()
{
    // offset counts from the start of fileData; remainingSize is the member set by setFileName.
    int offset = 0;
    while (remainingSize > 0 && !stopSignal.isSet()) {
        qDebug("send file --- %d %d", remainingSize, fileData.size() - offset);
        const int size = chunkSize(remainingSize);
        QVariant chunk(fileData.mid(offset, size));
        offset += size;
        remainingSize -= size;
        const int result = ctrl->CommandPresenter(702, chunk);
        // A failed chunk stops the loop, and sendChunks then returns false, so the camera is never
        // polled.
        if (result < 0) {
            qDebug("Command Error Send File--- 0x%x", result);
            stopSignal.request();
        }
        if (remainingSize <= 0)
            stopSignal.sleepFor(settleMs);
    }
    return !stopSignal.isSet();
}

void ClSendFileThread::pollCamera()
{
    while (!stopSignal.isSet()) {
        QVariant state(QByteArray{});
        // An empty byte array asks for the camera's state rather than sending data.
        const int result = ctrl->CommandPresenter(702, state);
        if (result < 0) {
            qDebug("Command Error Res Progress --- 0x%x", result);
            return;
        }
        // Any other non-negative answer asks again at once.
        if (result == 1) {
            qDebug("Thread Finish");
            return;
        }
    }
}
