#ifndef AVIFIRSTFRAME_H
#define AVIFIRSTFRAME_H

#include <QByteArray>

class QIODevice;

// The bytes of the first Motion-JPEG picture of an AVI recording, found by walking its RIFF chunks: the
// headers are read, the other chunks skipped. Empty when the file has no MJPG video stream or no picture.
// Every size, count and seek is checked against the file: a damaged file ends the walk.
QByteArray aviFirstFrameJpeg(QIODevice& file);

// Largest picture chunk the walk reads.
constexpr qint64 kAviMaxFrameBytes = 64ll * 1024 * 1024;

#endif // AVIFIRSTFRAME_H
