#ifndef RECCHECK_H
#define RECCHECK_H

#include "UnnamedFiles.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// What ffprobe and ffmpeg say of a recording.
struct stProbeStream
{
    QString type; // "video" or "audio"
    QString codec;
    int width = 0;
    int height = 0;
    QString frameRate; // "15/1"
    qint64 packets = -1;
    double duration = -1.0;
    double endTime = -1.0; // seconds: the last packet's time stamp plus its duration
    QString timeBase;
    int sampleRate = 0;
    int channels = 0;
};

struct stProbe
{
    bool ok = false;
    QString error;
    QList<stProbeStream> streams;
    double duration = -1.0; // the file's, as ffprobe reports it; -1 when it gives none
    const stProbeStream* stream(const QString& type) const;
};

stProbe probeFile(const QString& path);
// The sound of the file as raw signed 16-bit little-endian samples.
QByteArray decodeSound(const QString& path);
// The first video packet's bytes as ffmpeg copies them out.
QByteArray firstVideoPacket(const QString& path);
// Video chunks written so far to a recording in progress (its file is written unbuffered).
int videoChunksWritten(const QString& path);
// Bytes of sound (stream 1) in the whole chunks written so far.
qint64 soundBytesWritten(const QString& path);

// Whether files can be made unnamed in a folder (unnamedFilesIn): a recording's file then appears only with its
// first picture; elsewhere it is named at once (and goes again when closed without one). Both are right.

// Reading little-endian numbers and codes out of a file image.
quint32 u32At(const QByteArray& data, int offset);
quint16 u16At(const QByteArray& data, int offset);
QByteArray codeAt(const QByteArray& data, int offset);

// A generated test picture: gradient with a frame number drawn into it.
QImage testPicture(int width, int height, int number);
QByteArray testJpeg(int width, int height, int number);

#endif // RECCHECK_H
