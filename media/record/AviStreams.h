#ifndef AVISTREAMS_H
#define AVISTREAMS_H

#include "AviTypes.h"

#include <QByteArray>

// The stream descriptions and format blocks of a recording.

// Motion-JPEG video: handler "MJPG", scale 1, the rate in frames per second, quality -1, frame (0, 0, w, h).
_stAviStreamInfo aviMjpgStream(quint32 ulWidth, quint32 ulHeight, quint32 ulRate);
// Its BITMAPINFOHEADER, little-endian: 24 bits, "MJPG", image size 500000.
QByteArray aviMjpgFormat(quint32 ulWidth, quint32 ulHeight);
// PCM sound: handler 1, scale 1, the sample rate, quality -1, sample size rate x channels x bits / 40.
_stAviStreamInfo aviPcmStream(quint32 ulRate, quint16 usChannels, quint16 usBits);
// Its WAVEFORMAT, little-endian.
QByteArray aviPcmFormat(quint32 ulRate, quint16 usChannels, quint16 usBits);

#endif // AVISTREAMS_H
