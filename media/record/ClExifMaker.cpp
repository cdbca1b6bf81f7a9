/*
 * Builds a JPEG with an Exif APP1 segment. The picture is padded to multiples of 16 and encoded,
 * and a 160 x 120 thumbnail is encoded from it. Four IFDs follow a little-endian TIFF header back
 * to back. Their offsets are computed first from ifdSize and patched into placeholder entries
 * before ifd writes the bytes, so the two must agree on layout. The segment is spliced in after
 * the encoded JPEG's first two bytes.
 */
#include "ClExifMaker.h"

#include "JpegEncode.h"

#include <QDateTime>
#include <QPainter>
#include <QtEndian>

namespace {

// One IFD entry: its value bytes are already laid out little-endian, and their size decides inline
// or out-of-line placement.
struct stEntry
{
    quint16 usTag;
    quint16 usType;
    quint32 ulCount;
    QByteArray value; // little-endian bytes
};

QByteArray le16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

QByteArray le32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// The count includes the terminating zero, e.g. "R98" gives 4 bytes and still fits inside its
// entry.
stEntry ascii(quint16 tag, const QByteArray& text)
{
    const QByteArray v = text + '\0';
    return {tag, ClExifMaker::eFORMAT_ASCII, quint32(v.size()), v};
}

stEntry shortValue(quint16 tag, quint16 v)
{
    return {tag, ClExifMaker::eFORMAT_SHORT, 1, le16(v)};
}

stEntry longValue(quint16 tag, quint32 v)
{
    return {tag, ClExifMaker::eFORMAT_LONG, 1, le32(v)};
}

stEntry rational(quint16 tag, quint32 num, quint32 den)
{
    return {tag, ClExifMaker::eFORMAT_RATIONAL, 1, le32(num) + le32(den)};
}

stEntry undefined(quint16 tag, const QByteArray& bytes)
{
    return {tag, ClExifMaker::eFORMAT_UNDEFINED, quint32(bytes.size()), bytes};
}

// Odd sizes gain one byte, e.g. 21 gives 22, which keeps every out-of-line value on an even
// offset.
int padded(int n)
{
    return n + (n & 1);
}

// Size of an IFD with its out-of-line values.
quint32 ifdSize(const QVector<stEntry>& entries)
{
    // The count field, 12 bytes per entry, and the next-IFD offset; only values over 4 bytes add
    // their padded size.
    quint32 size = 2 + 12 * quint32(entries.size()) + 4;
    for (const stEntry& e : entries) {
        if (e.value.size() > 4)
            size += quint32(padded(e.value.size()));
    }
    return size;
}

// An IFD placed at ulOffset (from the TIFF header); values longer than 4 bytes follow its entries.
QByteArray ifd(const QVector<stEntry>& entries, quint32 ulOffset, quint32 ulNext)
{
    QByteArray head = le16(quint16(entries.size()));
    QByteArray data;
    // Out-of-line values start after the next-IFD offset, in entry order, padded exactly as
    // ifdSize counts them.
    quint32 ulData = ulOffset + 2 + 12 * quint32(entries.size()) + 4;
    for (const stEntry& e : entries) {
        head += le16(e.usTag) + le16(e.usType) + le32(e.ulCount);
        if (e.value.size() <= 4) {
            // Inline values are left-aligned and zero-filled to the 4-byte field.
            head += e.value + QByteArray(4 - e.value.size(), '\0');
        } else {
            head += le32(ulData + quint32(data.size()));
            data += e.value;
            if (e.value.size() & 1)
                data += '\0';
        }
    }
    return head + le32(ulNext) + data;
}

// A picture with unaligned sides is centred on a black canvas, e.g. 100 x 70 becomes 112 x 80
// drawn at offset 6, 5.
QImage padTo16(const QImage& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w % 16 == 0 && h % 16 == 0)
        return picture;
    QImage canvas(w + 16 - w % 16, h + 16 - h % 16, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    p.drawImage((canvas.width() - w) / 2, (canvas.height() - h) / 2, picture);
    return canvas;
}

// Fits the picture in 160 x 120 keeping its aspect on black, e.g. 640 x 360 scales to 160 x 90
// drawn 15 rows down.
QByteArray thumbnailJpeg(const QImage& picture)
{
    QImage thumb(160, 120, QImage::Format_RGB32);
    thumb.fill(Qt::black);
    const QImage scaled = picture.scaled(160, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&thumb);
    p.drawImage((160 - scaled.width()) / 2, (120 - scaled.height()) / 2, scaled);
    p.end();
    return encodeJpeg(thumb, -1);
}

} // namespace

// Indexed by type with slot 0 unused, e.g. type 5 gives 8.
int ClExifMaker::formatSize(int iType)
{
    static constexpr int kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    return (iType >= 1 && iType <= 12) ? kSizes[iType] : 0;
}

bool ClExifMaker::makeExif(QImage& picture, QByteArray& out)
{
    if (picture.isNull())
        return false;
    // The padded image, not the caller's, is encoded and its size recorded.
    const QImage image = padTo16(picture);
    const QByteArray jpeg = encodeJpeg(image, -1);
    const QByteArray thumb = thumbnailJpeg(image);
    // The segment is inserted after the first two bytes, so a shorter result cannot take it.
    if (jpeg.size() < 2 || thumb.isEmpty())
        return false;
    const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1();

    // Offsets count from the TIFF header; the IFDs follow one another.
    QVector<stEntry> ifd0 = {ascii(0x010E, ""),       ascii(0x010F, ""),     rational(0x011A, 72, 1),
                             rational(0x011B, 72, 1), shortValue(0x0128, 2), shortValue(0x0213, 2),
                             longValue(0x8769, 0)};
    QVector<stEntry> exif = {undefined(0x9000, "0210"),
                             ascii(0x9003, now),
                             ascii(0x9004, now),
                             undefined(0x9101, QByteArray("\x01\x02\x03\x00", 4)),
                             undefined(0xA000, "0100"),
                             shortValue(0xA001, 1),
                             longValue(0xA002, quint32(image.width())),
                             longValue(0xA003, quint32(image.height())),
                             longValue(0xA005, 0)};
    const QVector<stEntry> interop = {ascii(0x0001, "R98"), undefined(0x0002, "0100")};
    QVector<stEntry> ifd1 = {shortValue(0x0103, 6), rational(0x011A, 72, 1), rational(0x011B, 72, 1),
                             shortValue(0x0128, 2), longValue(0x0201, 0),    longValue(0x0202, quint32(thumb.size()))};

    // E.g. IFD0's 7 entries take 2 + 84 + 4 = 90 bytes plus 16 for its two rationals, so the Exif
    // IFD starts at 114.
    const quint32 ulIfd0 = 8;
    const quint32 ulExif = ulIfd0 + ifdSize(ifd0);
    const quint32 ulInterop = ulExif + ifdSize(exif);
    const quint32 ulIfd1 = ulInterop + ifdSize(interop);
    const quint32 ulThumb = ulIfd1 + ifdSize(ifd1);
    // These entries were built with 0; patching keeps them 4 bytes, so the offsets above still
    // hold.
    ifd0[6].value = le32(ulExif);
    exif[8].value = le32(ulInterop);
    ifd1[4].value = le32(ulThumb);

    QByteArray tiff = QByteArray("II") + le16(42) + le32(ulIfd0);
    // Only IFD0 links onward, to IFD1; the other IFDs end with 0.
    tiff += ifd(ifd0, ulIfd0, ulIfd1);
    tiff += ifd(exif, ulExif, 0);
    tiff += ifd(interop, ulInterop, 0);
    tiff += ifd(ifd1, ulIfd1, 0);
    tiff += thumb;
    tiff += char(0xFF);

    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    // The 16-bit length counts its own two bytes, so the body may be at most 65533 bytes.
    if (body.size() + 2 > 0xFFFF)
        return false;
    char len[2];
    qToBigEndian(quint16(body.size() + 2), len);
    out = jpeg.left(2) + QByteArray("\xFF\xE1", 2) + QByteArray(len, 2) + body + jpeg.mid(2);
    return true;
}
