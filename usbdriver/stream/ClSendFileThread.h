#ifndef CLSENDFILETHREAD_H
#define CLSENDFILETHREAD_H

#include "ClWorkerThread.h"

#include <QByteArray>
#include <QString>

#include <atomic>

class ClImDrvCtrl;

// Carries a file to the camera in chunks (camera command 702) and then asks the camera until it reports that it
// has taken the file.
class ClSendFileThread : public ClWorkerThread
{
    Q_OBJECT
public:
    static constexpr int kChunkSize = 262072;
    static constexpr int kSettleMs = 5000;

    ClSendFileThread(QObject* parent, ClImDrvCtrl* ctrl);
    ~ClSendFileThread() override;

    // Reads the whole file; false (and nothing changed) when it does not open.
    bool setFileName(const QString& path);
    // The pause after the last chunk (tests shorten it).
    void setSettleTime(int ms) { settleMs = ms; }

    // Size of the chunk to send when remaining bytes are left.
    static int chunkSize(int remaining);

signals:
    void sigFwUpdateProgress(qint32 lParam, qint32 lStatus);

protected:
    void work() override;

private:
    bool sendChunks();
    void pollCamera();

    ClImDrvCtrl* ctrl;
    int remainingSize = 0;
    QByteArray fileData;
    int settleMs = kSettleMs;
};

#endif // CLSENDFILETHREAD_H
