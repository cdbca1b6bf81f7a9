#ifndef CLENCODEJPEG_H
#define CLENCODEJPEG_H

#include <QByteArray>
#include <QImage>
#include <QObject>

// Encodes the recording's pictures to JPEG on a thread of its own.
class ClEncodeJPEG : public QObject
{
    Q_OBJECT
public:
    static constexpr int kQuality = 80;
    using QObject::QObject;

public slots:
    // A null picture is ignored.
    void slotEncodeJPEG(QImage in_clPixmapSource);

signals:
    void sigEncodedJPEG(QByteArray clQBAJpegData);
};

#endif // CLENCODEJPEG_H
