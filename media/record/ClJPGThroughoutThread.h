#ifndef CLJPGTHROUGHOUTTHREAD_H
#define CLJPGTHROUGHOUTTHREAD_H

#include "AbstEncoderThread.h"

#include <mutex>

// Writes every picture as a JPEG file of its own, with an Exif header, named by the time it was written.
class ClJPGThroughoutThread : public AbstEncoderThread
{
    Q_OBJECT
public:
    ClJPGThroughoutThread() = default;
    ~ClJPGThroughoutThread() override;

    void run() override;

    // The file of a picture written at this time: "_yyyyMMddHHmmsszzz" before the last "." of the path.
    static QString fileNameAt(const QString& strPath, const QDateTime& time);

public slots:
    void slotAddVideoDataRaw(QImage in_clNewVideoData) override;
    void slotAddVideoDataJpg(QByteArray in_clNewVideoData) override;
    void slotAddAudioData(QByteArray in_clNewSoundData) override;
    void slotManualRecTrigger() override;

private slots:
    void slotTimerFired();

private:
    bool takeFrame(QByteArray* pFrame);
    void writeFrame(const QByteArray& jpg);

    std::mutex m_videoMutex;
    QByteArray m_newestJpg;
    quint64 m_ullNewestSerial = 0;
    quint64 m_ullTakenSerial = 0;
};

#endif // CLJPGTHROUGHOUTTHREAD_H
