#ifndef JPEGENCODE_H
#define JPEGENCODE_H

#include <QByteArray>
#include <QImage>

// A baseline JPEG of the picture at the given quality (1 to 100); empty for a null picture.
QByteArray encodeJpeg(const QImage& picture, int iQuality);

#endif // JPEGENCODE_H
