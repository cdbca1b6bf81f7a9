/*
 * Walks an AVI file's top-level chunks in order: JUNK and unrelated LISTs are skipped, hdrl yields
 * the number of the MJPG video stream, and on reaching movi the first picture chunk of that stream
 * is returned. Every read and seek goes through AviWalk, which checks each length against the
 * bytes left before the file position moves.
 */
#include "AviFirstFrame.h"

#include <QIODevice>
#include <QtEndian>

namespace {

// A forward-only reader over the file that never reads or seeks past its end.
class AviWalk
{
public:
    explicit AviWalk(QIODevice& file) : m_file(file), m_llSize(file.size()) {}

    // Measured against the size taken at construction.
    qint64 left() const { return m_llSize - m_file.pos(); }

    bool read(char* pOut, qint64 n) { return n <= left() && m_file.read(pOut, n) == n; }

    bool code(QByteArray* pCode)
    {
        char b[4];
        if (!read(b, 4))
            return false;
        *pCode = QByteArray(b, 4);
        return true;
    }

    bool u32(quint32* pValue)
    {
        char b[4];
        if (!read(b, 4))
            return false;
        *pValue = qFromLittleEndian<quint32>(b);
        return true;
    }

    bool skip(qint64 n)
    {
        if (n < 0 || n > left())
            return false;
        return m_file.seek(m_file.pos() + n);
    }

    bool bytes(qint64 n, QByteArray* pOut)
    {
        // The cap keeps a damaged size from forcing a huge allocation and keeps the length within
        // an int for resize.
        if (n < 0 || n > left() || n > kAviMaxFrameBytes)
            return false;
        pOut->resize(int(n));
        return read(pOut->data(), n);
    }

private:
    QIODevice& m_file;
    qint64 m_llSize;
};

// The stream list of "hdrl": the number of the MJPG video stream, -1 when there is none.
int findVideoStream(AviWalk& walk)
{
    char avih[64];
    if (!walk.read(avih, 64) || QByteArray(avih, 4) != "avih")
        return -1;
    // The 64 bytes hold the 8-byte chunk header and the 56-byte main header, whose stream count
    // sits 24 bytes into the body, hence offset 32.
    const quint32 ulStreams = qFromLittleEndian<quint32>(avih + 32);
    for (quint32 n = 0; n < ulStreams; ++n) {
        QByteArray list, type;
        quint32 ulSize = 0;
        if (!walk.code(&list) || !walk.u32(&ulSize) || !walk.code(&type) || list != "LIST" || type != "strl")
            return -1;
        char strh[64];
        // A strl list counts its 4-byte type plus the 64-byte strh chunk, so 68 is its least size;
        // what is left after them is skipped below.
        if (ulSize < 68 || !walk.read(strh, 64) || QByteArray(strh, 4) != "strh")
            return -1;
        const QByteArray fccType(strh + 8, 4);
        const QByteArray fccHandler(strh + 12, 4);
        // Only the first video stream counts, and it must be MJPG.
        if (fccType == "vids" && fccHandler != "MJPG")
            return -1;
        if (!walk.skip(qint64(ulSize) - 68))
            return -1;
        // The rest of hdrl stays unread: the outer loop meets it as if top-level, where LIST and
        // JUNK chunks are skipped.
        if (fccType == "vids")
            return int(n);
    }
    return -1;
}

QByteArray firstVideoChunk(AviWalk& walk, int iStream)
{
    // Compressed video chunks are named by the two-digit stream number, so stream 3 gives "03db".
    const QByteArray id = QByteArray::number(iStream).rightJustified(2, '0') + "db";
    QByteArray code;
    quint32 ulSize = 0;
    while (walk.code(&code) && walk.u32(&ulSize)) {
        if (code == id) {
            QByteArray jpg;
            return walk.bytes(ulSize, &jpg) ? jpg : QByteArray();
        }
        // Chunks are padded to an even size: a 5-byte chunk is followed by one pad byte, so 6 are
        // skipped.
        if (!walk.skip(qint64(ulSize) + (ulSize & 1)))
            break;
    }
    return QByteArray();
}

} // namespace

QByteArray aviFirstFrameJpeg(QIODevice& file)
{
    if (!file.isOpen() || file.isSequential())
        return QByteArray();
    AviWalk walk(file);
    int iVideo = -1;
    QByteArray code;
    quint32 ulSize = 0;
    while (walk.left() > 0) {
        if (!walk.code(&code) || !walk.u32(&ulSize))
            break;
        // The RIFF body is entered, not skipped; its form type must be "AVI ".
        if (code == "RIFF") {
            QByteArray form;
            if (!walk.code(&form) || form != "AVI ")
                break;
        } else if (code == "LIST") {
            QByteArray type;
            // The size counts the 4-byte list type, so a smaller one is damaged; lists not used
            // here skip the size less those 4 bytes.
            if (ulSize < 4 || !walk.code(&type))
                break;
            if (type == "hdrl") {
                iVideo = findVideoStream(walk);
                if (iVideo < 0)
                    break;
            } else if (type == "movi") {
                // A movi list that comes before a usable hdrl gives nothing.
                return iVideo < 0 ? QByteArray() : firstVideoChunk(walk, iVideo);
            } else if (!walk.skip(qint64(ulSize) - 4)) {
                break;
            }
        } else if (code == "JUNK") {
            if (!walk.skip(qint64(ulSize) + (ulSize & 1)))
                break;
        } else {
            break;
        }
    }
    return QByteArray();
}
