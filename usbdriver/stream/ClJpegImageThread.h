#ifndef CLJPEGIMAGETHREAD_H
#define CLJPEGIMAGETHREAD_H

#include "ClImageConsumerThread.h"

// Consumer of stream kind 0: hands each new JPEG on once, at most once per period.
class ClJpegImageThread : public ClImageConsumerThread
{
    Q_OBJECT
public:
    explicit ClJpegImageThread(QObject* parent);
    ~ClJpegImageThread() override;

public slots:
    void slotSourceImage(qint32 lProductId, qint32 lStatus, QByteArray data) override;

signals:
    void sigJpegImage(qint32 lProductId, qint32 lStatus, QByteArray clAry);

protected:
    void work() override;
};

#endif // CLJPEGIMAGETHREAD_H
