/*
 * Writes one RIFF AVI file through a ClUnnamedFile, in fixed steps. First the streams are
 * declared. Then the headers are written once, each block's file position being recorded. Chunks
 * are then appended at the file's own position, while positioned writes (pwrite) rewrite the
 * recorded header blocks in place without moving that position. The header blocks are always
 * rebuilt from shared counters: m_ulMoviSize, each stream's ulChunks and m_index. Chunk writes,
 * rollbacks and drops keep these counters in step with the bytes on disk. Closing appends the
 * index and rewrites the headers, then either keeps the file under its name or discards it.
 */
#include "ClAVIMuxer.h"

#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Little-endian block builder.
class Bytes
{
public:
    Bytes& u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
        return *this;
    }
    Bytes& i32(qint32 v) { return u32(quint32(v)); }
    Bytes& u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_data.append(b, 2);
        return *this;
    }
    Bytes& code(const char* c)
    {
        m_data.append(c, 4);
        return *this;
    }
    Bytes& raw(const QByteArray& a)
    {
        m_data.append(a);
        return *this;
    }
    Bytes& zeros(int n)
    {
        m_data.append(n, '\0');
        return *this;
    }
    Bytes& pad()
    {
        // RIFF chunks start on even offsets, so an odd payload gets one 0xFF pad byte.
        if (m_data.size() & 1)
            m_data.append(char(0xFF));
        return *this;
    }
    const QByteArray& data() const { return m_data; }

private:
    QByteArray m_data;
};

constexpr quint32 kAvihSize = 56;
constexpr quint32 kStrhSize = 64;
constexpr int kMoviAlign = 2048;

quint32 nameLength(const _stAviStreamInfo& info)
{
    // The length stops at the first zero byte or at 64, so an unterminated name is cut at 64
    // bytes.
    return quint32(qstrnlen(info.szName, sizeof(info.szName)));
}

} // namespace

ClAVIMuxer::ClAVIMuxer()
{
    initialize();
}

ClAVIMuxer::~ClAVIMuxer()
{
    // Destroying an open writer finishes the file exactly as closeAVIFile does.
    if (isOpen())
        closeAVIFile();
}

void ClAVIMuxer::initialize()
{
    m_bHeaderWritten = false;
    m_bIndexFailed = false;
    m_linkLost = false;
    m_usStreamCount = 0;
    for (Stream& s : m_streams)
        s = Stream();
    // The movi list size starts at 4, counting only its own "movi" code.
    m_ulMoviSize = 4;
    m_index.clear();
    // A position of -1 tells writeBlock that the block has not been placed yet.
    m_llRiffPos = m_llAvihPos = m_llMoviPos = -1;
}

bool ClAVIMuxer::createAVIFile(const QString& strWanted)
{
    if (strWanted.isEmpty())
        return false;
    // A file still open is finished first, as if closed by its owner.
    closeAVIFile();
    initialize();
    // Elsewhere (FAT) the name is taken at once, the header's sizes covering itself.
    return m_out.open(strWanted, ClUnnamedFile::eNAME_AT_ONCE);
}

qint16 ClAVIMuxer::createAVIStream(const _stAviStreamInfo* pInfo, const void* pFormat, quint32 ulFormatLength)
{
    // A null format is accepted only when its length is 0, which gives an empty format and no strf
    // chunk.
    if (!pInfo || (!pFormat && ulFormatLength != 0))
        return -1;
    int iKind;
    if (std::memcmp(pInfo->fccType, "vids", 4) == 0)
        iKind = eVideo;
    else if (std::memcmp(pInfo->fccType, "auds", 4) == 0)
        iKind = eSound;
    else
        return -3;
    Stream& s = m_streams[iKind];
    // Each type can be declared once per file; a second "vids" or "auds" is refused with -2.
    if (s.sNumber >= 0)
        return -2;
    s.info = std::make_unique<_stAviStreamInfo>(*pInfo);
    s.format = QByteArray(static_cast<const char*>(pFormat), int(ulFormatLength));
    // Numbers follow declaration order. Declaring video first gives it 0, which the "00db" id in
    // writeHeaders relies on.
    s.sNumber = qint16(m_usStreamCount++);
    return s.sNumber;
}

ClAVIMuxer::Stream* ClAVIMuxer::streamByNumber(qint16 sNumber)
{
    for (Stream& s : m_streams) {
        if (s.sNumber >= 0 && s.sNumber == sNumber)
            return &s;
    }
    return nullptr;
}

quint32 ClAVIMuxer::strlFullSize(const Stream& stream) const
{
    // 12 bytes for the LIST header and "strl", 8 for the strh header and 64 for its payload. For
    // example, a 40-byte format and no name give 84 + 48 = 132.
    quint32 size = 12 + 8 + kStrhSize;
    if (!stream.format.isEmpty())
        size += 8 + quint32(stream.format.size()) + (stream.format.size() & 1);
    const quint32 name = nameLength(*stream.info);
    if (name > 0)
        size += 8 + name + (name & 1);
    return size;
}

QByteArray ClAVIMuxer::strlBlock(const Stream& stream) const
{
    const _stAviStreamInfo& in = *stream.info;
    Bytes b;
    // A LIST size excludes its own 8-byte code and size field.
    b.code("LIST").u32(strlFullSize(stream) - 8).code("strl");
    b.code("strh").u32(kStrhSize);
    b.code(in.fccType).u32(in.fccHandler).u32(in.dwFlags).u16(in.wPriority).u16(in.wLanguage);
    // The slot after dwStart receives the writer's own chunk count, so every rewrite brings the
    // stream length up to date.
    b.u32(in.dwInitialFrames).u32(in.dwScale).u32(in.dwRate).u32(in.dwStart).u32(stream.ulChunks);
    b.u32(in.dwSuggestedBufferSize).u32(in.dwQuality).u32(in.dwSampleSize);
    // Each rcFrame value is widened to 32 bits. This brings the strh payload to 64 bytes, matching
    // kStrhSize.
    for (qint16 v : in.rcFrame)
        b.i32(v);
    if (!stream.format.isEmpty())
        b.code("strf").u32(quint32(stream.format.size())).raw(stream.format).pad();
    const quint32 name = nameLength(in);
    if (name > 0)
        b.code("strn").u32(name).raw(QByteArray(in.szName, int(name))).pad();
    return b.data();
}

bool ClAVIMuxer::writeAll(const char* pData, qint64 llLength)
{
    // A short write counts as a failure.
    return file().write(pData, llLength) == llLength;
}

// A positioned write: the position where the chunks are appended does not move.
bool ClAVIMuxer::writeAt(qint64 llPos, const QByteArray& block)
{
    const int fd = file().handle();
    const char* p = block.constData();
    qint64 llLeft = block.size();
    while (llLeft > 0) {
        // pwrite leaves the file's current position alone. The loop retries after an interruption,
        // continues after a partial write, and gives up when an error occurs or nothing is
        // written.
        const ssize_t n = ::pwrite(fd, p, size_t(llLeft), off_t(llPos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        llPos += n;
        llLeft -= n;
    }
    return true;
}

// The first call records where the block lies and appends it; later calls rewrite it there.
bool ClAVIMuxer::writeBlock(qint64& llPos, const QByteArray& block)
{
    if (!isOpen())
        return false;
    if (llPos < 0) {
        // The first call places the block at the current end of the written data.
        llPos = file().pos();
        return writeAll(block.constData(), block.size());
    }
    return writeAt(llPos, block);
}

QByteArray ClAVIMuxer::riffBlock(quint32 ulSize) const
{
    return Bytes().code("RIFF").u32(ulSize).code("AVI ").data();
}

bool ClAVIMuxer::writeRIFFAVI()
{
    const qint64 llSize = file().size();
    // On an empty file this writes 0 as a placeholder; writeHeaders rewrites the RIFF size once
    // all headers are written.
    const quint32 ulRiff = llSize >= 9 ? quint32(llSize - 8) : 0;
    return writeBlock(m_llRiffPos, riffBlock(ulRiff));
}

bool ClAVIMuxer::writeLISThdrl()
{
    if (!isOpen())
        return false;
    // 4 for "hdrl", plus 8 and 56 for the avih chunk, plus each declared stream's full strl list.
    quint32 ulSize = 4 + 8 + kAvihSize;
    for (const Stream& s : m_streams) {
        if (s.sNumber >= 0)
            ulSize += strlFullSize(s);
    }
    const QByteArray b = Bytes().code("LIST").u32(ulSize).code("hdrl").data();
    return writeAll(b.constData(), b.size());
}

QByteArray ClAVIMuxer::avihBlock(bool bIndex) const
{
    const Stream& v = m_streams[eVideo];
    const _stAviStreamInfo& in = *v.info;
    // 32-bit arithmetic, as players expect; a rate of 0 gives 0 instead of a division by zero.
    const quint32 ulUsPerFrame = in.dwRate ? quint32(in.dwScale * 1000000u) / in.dwRate : 0;
    quint32 ulFlags = kAviTrustCkType;
    if (bIndex)
        ulFlags |= kAviHasIndex;
    Bytes b;
    b.code("avih").u32(kAvihSize);
    // Fields in order: microseconds per frame, max bytes per second 0, padding 0, flags, total
    // frames (the video chunk count), initial frames 0, stream count, suggested buffer 0.
    b.u32(ulUsPerFrame).u32(0).u32(0).u32(ulFlags).u32(v.ulChunks).u32(0).u32(m_usStreamCount).u32(0);
    // Width and height come from the video rcFrame, followed by 16 reserved zero bytes, for 56
    // bytes in total.
    b.i32(qint32(in.rcFrame[2]) - in.rcFrame[0]).i32(qint32(in.rcFrame[3]) - in.rcFrame[1]).zeros(16);
    return b.data();
}

bool ClAVIMuxer::writeCHUNKavih()
{
    if (!isOpen() || m_streams[eVideo].sNumber < 0)
        return false;
    return writeBlock(m_llAvihPos, avihBlock(!m_bIndexFailed));
}

bool ClAVIMuxer::writeLISTstrl(int iStream)
{
    Stream& s = m_streams[iStream];
    if (!isOpen() || s.sNumber < 0)
        return false;
    return writeBlock(s.llStrlPos, strlBlock(s));
}

QByteArray ClAVIMuxer::moviBlock() const
{
    // m_ulMoviSize covers the "movi" code and every chunk with its header and pad byte.
    return Bytes().code("LIST").u32(m_ulMoviSize).code("movi").data();
}

bool ClAVIMuxer::writeLISTmovi()
{
    return writeBlock(m_llMoviPos, moviBlock());
}

bool ClAVIMuxer::startWriteAVI()
{
    if (!isOpen() || m_streams[eVideo].sNumber < 0)
        return false;
    // A second call does not write the headers again.
    if (m_bHeaderWritten)
        return true;
    if (!writeHeaders()) {
        // A file left without its headers does not stay, named or not.
        m_out.discard();
        initialize();
        return false;
    }
    m_bHeaderWritten = true;
    return true;
}

bool ClAVIMuxer::writeHeaders()
{
    // Headers are written in file order: RIFF, LIST hdrl, avih, then each strl by stream number.
    // The first failure stops the chain.
    bool bOk = writeRIFFAVI() && writeLISThdrl() && writeCHUNKavih();
    for (qint16 n = 0; bOk && n < 2; ++n) {
        Stream* s = streamByNumber(n);
        if (!s)
            continue;
        const bool bVideo = (s == &m_streams[eVideo]);
        // Stream 0 gets "00", stream 1 gets "01", followed by "db" for video or "wb" for sound;
        // the 4 bytes become the chunk id.
        const QByteArray id = QByteArray::number(n).rightJustified(2, '0') + (bVideo ? "db" : "wb");
        std::memcpy(s->ckid, id.constData(), 4);
        bOk = writeLISTstrl(bVideo ? eVideo : eSound);
    }
    if (!bOk)
        return false;
    const int r = int(file().size() % kMoviAlign);
    // The JUNK chunk ends at 2036 mod 2048, so the 12-byte movi list header ends on a 2048
    // boundary. For example, headers ending at 300 give n = 1728, JUNK ends at 2036 and the first
    // chunk starts at 2048. For r from 2029 to 2047 the padding is pushed one block further.
    const int n = r <= 2028 ? 2028 - r : 4076 - r;
    const QByteArray junk = Bytes().code("JUNK").u32(quint32(n)).zeros(n).data();
    if (!writeAll(junk.constData(), junk.size()) || !writeLISTmovi())
        return false;
    // Now that all headers are written, the RIFF size covers them.
    return writeAt(m_llRiffPos, riffBlock(quint32(file().size() - 8)));
}

bool ClAVIMuxer::writeAVIStreamData(qint16 sStream, const void* pData, quint32 ulLength, bool bKey)
{
    // An empty chunk is refused, and so is any chunk before startWriteAVI.
    if (!pData || ulLength == 0 || !isOpen() || !m_bHeaderWritten)
        return false;
    Stream* s = streamByNumber(sStream);
    if (!s)
        return false;
    _stAviIndexEntry entry;
    std::memcpy(entry.ckid, s->ckid, 4);
    entry.dwFlags = bKey ? kAviKeyFrame : 0;
    // The offset counts from the "movi" code, so the first chunk gets 4.
    entry.dwOffset = m_ulMoviSize;
    entry.dwSize = ulLength;

    const qint64 llChunkStart = file().pos();
    const QByteArray head = Bytes().code(s->ckid).u32(ulLength).data();
    const char cPad = char(0xFF);
    if (!writeAll(head.constData(), head.size()) || !writeAll(static_cast<const char*>(pData), ulLength)
        || ((ulLength & 1) && !writeAll(&cPad, 1))) {
        // Keep the file readable up to the last whole chunk.
        file().resize(llChunkStart);
        file().seek(llChunkStart);
        return false;
    }
    m_ulMoviSize += 8 + ulLength + (ulLength & 1);
    m_index.append(entry);
    ++s->ulChunks;
    // The file appears with its first picture, its header counting it; a picture that cannot bring it out is
    // taken back as one that could not be written.
    if (!m_out.isNamed() && s == &m_streams[eVideo] && !(updateHeaders() && m_out.publish())) {
        m_index.removeLast();
        --s->ulChunks;
        m_ulMoviSize = entry.dwOffset;
        file().resize(llChunkStart);
        file().seek(llChunkStart);
        writeHeaderBlocks(quint32(llChunkStart - 8), false);
        return false;
    }
    return true;
}

quint32 ClAVIMuxer::getFileSize() const
{
    if (!isOpen())
        return 0;
    // The current size, plus 16 bytes per index entry, plus 8 for the idx1 header. This is
    // truncated to 32 bits.
    return quint32(file().size()) + 16u * quint32(m_index.size()) + 8u;
}

bool ClAVIMuxer::writeIndex()
{
    const qint64 llIndexStart = file().pos();
    // The idx1 size is 16 bytes per entry; for example, 3 chunks give 48.
    QByteArray b = Bytes().code("idx1").u32(16u * quint32(m_index.size())).data();
    b.reserve(b.size() + 16 * m_index.size());
    for (const _stAviIndexEntry& e : m_index)
        b.append(Bytes().code(e.ckid).u32(e.dwFlags).u32(e.dwOffset).u32(e.dwSize).data());
    if (writeAll(b.constData(), b.size()))
        return true;
    // No room for the index: players find the chunks by walking the movi list.
    file().resize(llIndexStart);
    file().seek(llIndexStart);
    return false;
}

// Every value written here counts only chunks already handed whole to the file, so the header never claims
// more than the file holds, whatever moment it is cut off at. The file has no index until it is closed.
bool ClAVIMuxer::updateHeaders()
{
    if (!isOpen() || !m_bHeaderWritten)
        return false;
    if (m_out.nameLost()) {
        m_linkLost = true;
        return false;
    }
    // The end of the movi list is its position, plus its 8-byte header, plus the counted chunks.
    // The RIFF size is that end minus 8, so bytes of a chunk still being written are never
    // covered.
    const qint64 llEnd = m_llMoviPos + 8 + m_ulMoviSize;
    return writeHeaderBlocks(quint32(llEnd - 8), false);
}

void ClAVIMuxer::rewriteHeaders()
{
    const qint64 llSize = file().size();
    // The file size now includes the index. The avih has-index flag is set only when the index was
    // written.
    writeHeaderBlocks(llSize >= 9 ? quint32(llSize - 8) : 0, !m_bIndexFailed);
}

// The blocks whose sizes and counts grow with the file, written over their places (the header is written):
// each strl, avih, LIST movi and RIFF.
bool ClAVIMuxer::writeHeaderBlocks(quint32 ulRiffSize, bool bIndex)
{
    bool bOk = true;
    // Every block is tried even after one fails, and any failure makes the result false. RIFF goes
    // last.
    for (const Stream& s : m_streams) {
        if (s.sNumber >= 0)
            bOk = writeAt(s.llStrlPos, strlBlock(s)) && bOk;
    }
    bOk = writeAt(m_llAvihPos, avihBlock(bIndex)) && bOk;
    bOk = writeAt(m_llMoviPos, moviBlock()) && bOk;
    return writeAt(m_llRiffPos, riffBlock(ulRiffSize)) && bOk;
}

quint32 ClAVIMuxer::dropChunksAfter(qint16 sStream, quint32 ulKeep)
{
    Stream* s = streamByNumber(sStream);
    // Nothing is dropped when the stream has ulKeep chunks or fewer.
    if (!s || !isOpen() || !m_bHeaderWritten || s->ulChunks <= ulKeep)
        return 0;
    quint32 ulSeen = 0;
    quint32 ulDropped = 0;
    const QByteArray junk("JUNK");
    for (int i = 0; i < m_index.size();) {
        const _stAviIndexEntry& e = m_index[i];
        // ulSeen counts only this stream's entries, so its first ulKeep chunks are skipped.
        if (std::memcmp(e.ckid, s->ckid, 4) != 0 || ulSeen++ < ulKeep) {
            ++i;
            continue;
        }
        // Only the 4-byte id is overwritten. The size field stays, so readers skip the bytes as a
        // JUNK chunk, and m_ulMoviSize does not change.
        if (!writeAt(m_llMoviPos + 8 + e.dwOffset, junk))
            break;
        m_index.remove(i);
        ++ulDropped;
    }
    s->ulChunks -= ulDropped;
    return ulDropped;
}

QString ClAVIMuxer::closeAVIFile()
{
    if (!isOpen())
        return QString();
    // The decision is taken before the index write or discard can change anything.
    const bool bPicture = m_streams[eVideo].ulChunks > 0;
    if (m_bHeaderWritten) {
        // The index is written first so that the rewritten RIFF size and avih flag include it.
        m_bIndexFailed = !writeIndex();
        rewriteHeaders();
    }
    // A file with pictures gets its name now if it could not before; one without any does not stay.
    QString strKept;
    // A file with no picture, or one that cannot be published, is discarded and the returned name
    // stays empty.
    if (bPicture && m_out.publish()) {
        strKept = m_out.name();
        m_out.close();
    } else {
        m_out.discard();
    }
    m_bHeaderWritten = false;
    initialize();
    return strKept;
}
