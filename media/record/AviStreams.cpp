/*
 * Builds the stream descriptions and the little-endian format blocks for a Motion-JPEG video
 * stream and a PCM sound stream. Both descriptions start from one zeroed template, and each format
 * block is a fixed-size byte array (40 and 16 bytes) that goes with its description.
 */
#include "AviStreams.h"

#include <QtEndian>
#include <cstring>

namespace {

_stAviStreamInfo emptyStream(const char* type)
{
    _stAviStreamInfo info;
    // Zeroing leaves szName empty, so no name chunk is written. Every field not set below stays 0.
    std::memset(&info, 0, sizeof(info));
    std::memcpy(info.fccType, type, 4);
    info.dwScale = 1;
    // All bits set is the quality the header calls -1.
    info.dwQuality = 0xFFFFFFFFu;
    return info;
}

} // namespace

_stAviStreamInfo aviMjpgStream(quint32 ulWidth, quint32 ulHeight, quint32 ulRate)
{
    _stAviStreamInfo info = emptyStream("vids");
    info.fccHandler = aviFourCC("MJPG");
    info.dwRate = ulRate;
    // Left and top stay 0, so right minus left gives the width and bottom minus top gives the
    // height. Values above 32767 do not fit in qint16.
    info.rcFrame[2] = qint16(ulWidth);
    info.rcFrame[3] = qint16(ulHeight);
    return info;
}

QByteArray aviMjpgFormat(quint32 ulWidth, quint32 ulHeight)
{
    // The fields after biSizeImage (pixels per meter and colour counts) stay zero.
    QByteArray out(40, '\0');
    uchar* d = reinterpret_cast<uchar*>(out.data());
    qToLittleEndian<quint32>(40, d);
    qToLittleEndian<qint32>(qint32(ulWidth), d + 4);
    qToLittleEndian<qint32>(qint32(ulHeight), d + 8);
    qToLittleEndian<quint16>(1, d + 12);
    qToLittleEndian<quint16>(24, d + 14);
    qToLittleEndian<quint32>(aviFourCC("MJPG"), d + 16);
    qToLittleEndian<quint32>(500000, d + 20);
    return out;
}

_stAviStreamInfo aviPcmStream(quint32 ulRate, quint16 usChannels, quint16 usBits)
{
    _stAviStreamInfo info = emptyStream("auds");
    info.fccHandler = 1;
    info.dwRate = ulRate;
    info.dwSampleSize = ulRate * usChannels * usBits / 40;
    return info;
}

QByteArray aviPcmFormat(quint32 ulRate, quint16 usChannels, quint16 usBits)
{
    QByteArray out(16, '\0');
    uchar* d = reinterpret_cast<uchar*>(out.data());
    qToLittleEndian<quint16>(1, d);
    qToLittleEndian<quint16>(usChannels, d + 2);
    qToLittleEndian<quint32>(ulRate, d + 4);
    // Average bytes per second. For 48000 Hz, 2 channels and 16 bits this is 48000 * 2 * 16 / 8 =
    // 192000.
    qToLittleEndian<quint32>(ulRate * usChannels * usBits / 8, d + 8);
    // Block align: 16 / 8 * 2 = 4 bytes per sample frame.
    qToLittleEndian<quint16>(quint16((usBits / 8) * usChannels), d + 12);
    qToLittleEndian<quint16>(usBits, d + 14);
    return out;
}
