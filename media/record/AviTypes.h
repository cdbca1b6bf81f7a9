#ifndef AVITYPES_H
#define AVITYPES_H

#include <QtGlobal>

// Records of the RIFF AVI 1.0 file the recorder writes. All numbers are little-endian on disk.

#pragma pack(push, 1)

// The description of one stream, filled by the caller and copied whole by the writer.
struct _stAviStreamInfo
{
    char fccType[4];    // "vids" or "auds"
    quint32 fccHandler; // codec code
    quint32 dwFlags;
    quint32 dwCaps; // not written
    quint16 wPriority;
    quint16 wLanguage;
    quint32 dwScale;
    quint32 dwRate; // dwRate / dwScale: frames or samples per second
    quint32 dwStart;
    quint32 dwLength; // not written: the writer's own chunk count stands there
    quint32 dwInitialFrames;
    quint32 dwSuggestedBufferSize;
    quint32 dwQuality;
    quint32 dwSampleSize;
    qint16 rcFrame[4];           // left, top, right, bottom
    quint32 dwEditCount;         // not written
    quint32 dwFormatChangeCount; // not written
    char szName[64];             // zero-terminated; empty: no name chunk
};

// One entry of the "idx1" index.
struct _stAviIndexEntry
{
    char ckid[4];
    quint32 dwFlags;  // kAviKeyFrame for key chunks
    quint32 dwOffset; // from the "movi" code: the first chunk is at 4
    quint32 dwSize;   // payload length, without header and pad byte
};

// BITMAPINFOHEADER of the video stream's format block.
struct _stAviBitmapInfo
{
    quint32 biSize;
    qint32 biWidth;
    qint32 biHeight;
    quint16 biPlanes;
    quint16 biBitCount;
    quint32 biCompression;
    quint32 biSizeImage;
    qint32 biXPelsPerMeter;
    qint32 biYPelsPerMeter;
    quint32 biClrUsed;
    quint32 biClrImportant;
};

// PCM WAVEFORMAT of the sound stream's format block.
struct _stAviPcmFormat
{
    quint16 wFormatTag;
    quint16 nChannels;
    quint32 nSamplesPerSec;
    quint32 nAvgBytesPerSec;
    quint16 nBlockAlign;
    quint16 wBitsPerSample;
};

#pragma pack(pop)

static_assert(sizeof(_stAviStreamInfo) == 132, "stream description is 132 bytes");
static_assert(sizeof(_stAviIndexEntry) == 16, "index entry is 16 bytes");
static_assert(sizeof(_stAviBitmapInfo) == 40, "BITMAPINFOHEADER is 40 bytes");
static_assert(sizeof(_stAviPcmFormat) == 16, "PCM format is 16 bytes");

constexpr quint32 kAviKeyFrame = 0x10;
constexpr quint32 kAviHasIndex = 0x10;
constexpr quint32 kAviTrustCkType = 0x800;

// A four-character code as the little-endian number whose bytes read as the code.
constexpr quint32 aviFourCC(const char (&code)[5])
{
    return quint32(quint8(code[0])) | quint32(quint8(code[1])) << 8 | quint32(quint8(code[2])) << 16
        | quint32(quint8(code[3])) << 24;
}

#endif // AVITYPES_H
