#ifndef CLAVIMUXER_H
#define CLAVIMUXER_H

#include "AviTypes.h"
#include "ClUnnamedFile.h"

#include <QByteArray>
#include <QVector>
#include <memory>

// Writes one RIFF AVI 1.0 file at a time: a Motion-JPEG video stream, an optional PCM sound stream, the chunks
// as they come and the "idx1" index at the end. The file is a ClUnnamedFile: where the file system allows, it gets
// its name only with its first video chunk, the header counting it. Used by one thread; no locks.
//
// Calling order: createAVIFile, createAVIStream (video, then optionally sound), startWriteAVI,
// writeAVIStreamData..., closeAVIFile. The writer can then be used for the next file.
class ClAVIMuxer
{
public:
    ClAVIMuxer();
    virtual ~ClAVIMuxer();

    // Never opens a file that exists: the file gets the next free name for strWanted, with its first video chunk
    // where the file system allows (so that no one sees it without a picture; a file closed before one never
    // appears), else at once. A file still open is closed first. False when no file can be made.
    bool createAVIFile(const QString& strWanted);
    // The file's name: the free one it got, or the one it is to get with its first picture.
    QString fileName() const { return m_out.name(); }
    // True once the file has its name.
    bool isNamed() const { return m_out.isNamed(); }
    // 0 or 1 (the stream number); -1 missing description, -2 type already declared, -3 type not vids/auds.
    qint16 createAVIStream(const _stAviStreamInfo* pInfo, const void* pFormat, quint32 ulFormatLength);
    // Writes the headers, their sizes covering themselves, so that the file reads before its first chunk.
    bool startWriteAVI();
    bool writeAVIStreamData(qint16 sStream, const void* pData, quint32 ulLength, bool bKey);
    // The size the file would have if it were closed now.
    quint32 getFileSize() const;
    // Brings the header's sizes and counts up to the chunks written so far, so that a file cut off later reads
    // up to here; the chunks' own writing position is not moved. Closing rewrites them all the same.
    // False, and linkLost() true, once the file has no name any more (its folder was removed).
    bool updateHeaders();
    bool linkLost() const { return m_linkLost; }
    // Turns the chunks of a stream after its first ulKeep into JUNK in place (no room needed): the stream then
    // ends there. Returns how many went.
    quint32 dropChunksAfter(qint16 sStream, quint32 ulKeep);
    // Writes the index and the final headers; returns the name the file stays under, empty when none stays (no
    // picture, or no file open).
    QString closeAVIFile();

    bool isOpen() const { return m_out.isOpen(); }

protected:
    bool writeRIFFAVI();
    bool writeLISThdrl();
    bool writeCHUNKavih();
    bool writeLISTstrl(int iStream);
    bool writeLISTmovi();

private:
    struct Stream
    {
        std::unique_ptr<_stAviStreamInfo> info;
        QByteArray format;
        qint16 sNumber = -1;
        quint32 ulChunks = 0;
        char ckid[4] = {0, 0, 0, 0};
        qint64 llStrlPos = -1;
    };
    enum { eVideo = 0, eSound = 1 };

    // Forgets the streams, the index and the header's places (the file is closed or discarded first).
    void initialize();
    Stream* streamByNumber(qint16 sNumber);
    quint32 strlFullSize(const Stream& stream) const;
    QByteArray strlBlock(const Stream& stream) const;
    bool writeBlock(qint64& llPos, const QByteArray& block);
    bool writeAll(const char* pData, qint64 llLength);
    bool writeAt(qint64 llPos, const QByteArray& block);
    QByteArray riffBlock(quint32 ulSize) const;
    QByteArray avihBlock(bool bIndex) const;
    QByteArray moviBlock() const;
    bool writeHeaderBlocks(quint32 ulRiffSize, bool bIndex);
    bool writeIndex();
    void rewriteHeaders();
    bool writeHeaders();
    QFile& file() { return m_out.file(); }
    const QFile& file() const { return m_out.file(); }

    ClUnnamedFile m_out;
    bool m_linkLost = false;
    bool m_bHeaderWritten = false;
    bool m_bIndexFailed = false;
    quint16 m_usStreamCount = 0;
    Stream m_streams[2];
    quint32 m_ulMoviSize = 4;
    QVector<_stAviIndexEntry> m_index;
    qint64 m_llRiffPos = -1;
    qint64 m_llAvihPos = -1;
    qint64 m_llMoviPos = -1;
};

#endif // CLAVIMUXER_H
