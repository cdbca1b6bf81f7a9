#ifndef CLRAWIMAGETHREAD_H
#define CLRAWIMAGETHREAD_H

#include "ClDecodedPictures.h"
#include "ClImageConsumerThread.h"
#include "ClJpegDecoder.h"

#include <QImage>

// Consumer of stream kind 1: decodes each new JPEG once and hands the current picture on once per period,
// repeating it while no new picture comes. Its picture slot runs on the source thread.
class ClRawImageThread : public ClImageConsumerThread
{
    Q_OBJECT
public:
    explicit ClRawImageThread(QObject* parent);
    ~ClRawImageThread() override;

public slots:
    void slotSourceImage(qint32 lProductId, qint32 lStatus, QByteArray data) override;

signals:
    void sigRawImage(qint32 lProductId, qint32 lStatus, QImage clImage);

protected:
    void work() override;

private:
    // The loop's own.
    ClDecodedPictures pictures;
    ClJpegDecoder decoder;
};

#endif // CLRAWIMAGETHREAD_H
