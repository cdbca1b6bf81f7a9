// The fixed JPEG header and the frame-size handling, against pictures made by libjpeg.
#include "ClJpegHeader.h"
#include "SimJpeg.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtTest>

namespace {
// Copies kJpegHeaderSize bytes of the fixed header table; the layout test expects it to end with a
// 19-byte SOF0 segment starting at 556.
QByteArray header()
{
    return QByteArray(reinterpret_cast<const char*>(gpucJPEGHEAD_HED), kJpegHeaderSize);
}

// The length field counts itself and the body but not the marker: a 17-byte body gives 19, bytes
// 00 13.
QByteArray segment(uchar marker, const QByteArray& body)
{
    QByteArray s;
    s.append(char(0xFF)).append(char(marker));
    const int length = body.size() + 2;
    s.append(char(length >> 8)).append(char(length & 0xFF));
    return s + body;
}

// Baseline frame body: precision 8, height then width big-endian, one component with id 1,
// sampling 0x11 and quantisation table 0; 11 bytes, so 13 in the length field.
QByteArray sof0(int width, int height)
{
    QByteArray body;
    body.append(char(8)).append(char(height >> 8)).append(char(height & 0xFF));
    body.append(char(width >> 8)).append(char(width & 0xFF));
    body.append(char(1)).append(char(1)).append(char(0x11)).append(char(0));
    return segment(0xC0, body);
}

const QByteArray kSoi("\xFF\xD8", 2);

// The tables of a JPEG: DQT tables (id -> 64 values as stored) and DHT tables (class/id -> counts + values).
struct Tables
{
    QMap<int, QByteArray> quant;
    QMap<int, QByteArray> huffman;
    QByteArray frame; // SOF0 body
};

// Walks segments from just after SOI, taking every segment to carry a length and stopping at the
// scan (0xDA); it does not step over fill bytes or standalone markers, which the header and
// encoder output here do not contain.
Tables tablesOf(const QByteArray& jpeg)
{
    Tables t;
    int i = 2;
    while (i + 3 < jpeg.size()) {
        const uchar marker = uchar(jpeg[i + 1]);
        if (marker == 0xDA)
            break;
        const int length = (uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]);
        const QByteArray body = jpeg.mid(i + 4, length - 2);
        int p = 0;
        if (marker == 0xDB) {
            while (p < body.size()) {
                // Each DQT entry is one precision/id byte and 64 values, keyed by the id in the
                // low nibble; 8-bit values are taken for granted.
                t.quant[uchar(body[p]) & 0x0F] = body.mid(p + 1, 64);
                p += 65;
            }
        } else if (marker == 0xC4) {
            while (p < body.size()) {
                // A DHT entry is its class/id byte, 16 code counts and as many values as the
                // counts add up to.
                int n = 0;
                for (int k = 0; k < 16; ++k)
                    n += uchar(body[p + 1 + k]);
                t.huffman[uchar(body[p])] = body.mid(p + 1, 16 + n);
                p += 17 + n;
            }
        } else if (marker == 0xC0) {
            t.frame = body;
        }
        i += 2 + length;
    }
    return t;
}
} // namespace

class TstJpegHeader : public QObject
{
    Q_OBJECT
private slots:
    void headerLayout()
    {
        const QByteArray h = header();
        QList<int> ff;
        for (int i = 0; i < h.size(); ++i) {
            if (uchar(h[i]) == 0xFF)
                ff << i;
        }
        // 0xFF occurs only at the four marker starts, so no table byte can be mistaken for a
        // marker.
        QCOMPARE(ff, (QList<int>{0, 2, 136, 556}));
        // DQT length 0x84 = 132 = 2 + 2 * 65 holds two 8-bit tables; 2 + 2 + 132 puts the next
        // marker at 136.
        QCOMPARE(h.mid(2, 4).toHex(), QByteArray("ffdb0084"));
        // DHT length 0x1A2 = 418 = 2 + 4 * 17 + 348, four tables of 12 + 12 + 162 + 162 values,
        // ending at 556.
        QCOMPARE(h.mid(136, 4).toHex(), QByteArray("ffc401a2"));
        // SOF0: precision 8, height 0x0300 = 768, width 0x0400 = 1024, three components, the first
        // sampled 0x21 with table 0, the other two 0x11 with table 1.
        QCOMPARE(h.mid(556).toHex(), QByteArray("ffc00011080300040003012100021101031101"));
        const Tables t = tablesOf(h);
        QCOMPARE(t.quant.value(0), QByteArray(reinterpret_cast<const char*>(SimJpeg::kLumaTable), 64));
        QCOMPARE(t.quant.value(1), QByteArray(reinterpret_cast<const char*>(SimJpeg::kChromaTable), 64));
        // Keys are class << 4 | id: DC tables 0 and 1, then AC tables 0 and 1.
        QCOMPARE(t.huffman.keys(), (QList<int>{0x00, 0x01, 0x10, 0x11}));
        QSize size;
        QVERIFY(ClJpegHeader::readSize(h, size));
        QCOMPARE(size, QSize(1024, 768));
    }

    // A camera without a header codes its pictures with exactly the header's tables: libjpeg, told to use
    // the header's quantisation tables and its default (typical) Huffman tables, writes the same tables.
    void headerTablesMatchTheCamerasCoding()
    {
        const QByteArray jpeg = SimJpeg::encodeForFixedHeader(SimJpeg::testImage(QSize(64, 32)));
        QVERIFY(!jpeg.isEmpty());
        const Tables camera = tablesOf(jpeg);
        const Tables fixed = tablesOf(header());
        QCOMPARE(camera.quant, fixed.quant);
        QCOMPARE(camera.huffman, fixed.huffman);
        // Same components, ids, sampling and table choice; only the size differs.
        QCOMPARE(camera.frame.mid(5).toHex(), fixed.frame.mid(5).toHex());
    }

    void patchedHeaderDecodesAtThePatchedSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("320x240") << QSize(320, 240);
        QTest::newRow("1280x720") << QSize(1280, 720);
        // With 0x21 sampling a block row is 16 x 8 pixels; 101 x 37 is no whole number of them, so
        // the decoder must crop to the patched size.
        QTest::newRow("odd 101x37") << QSize(101, 37);
    }
    void patchedHeaderDecodesAtThePatchedSize()
    {
        QFETCH(QSize, size);
        const QImage source = SimJpeg::testImage(size, 3, 0);
        // The scan keeps only the data from the SOS marker on, so decoding depends on the fixed
        // header's tables matching the coding.
        const QByteArray scan = SimJpeg::scanData(SimJpeg::encodeForFixedHeader(source));
        QVERIFY(scan.startsWith("\xFF\xDA"));
        QByteArray jpeg = ClJpegHeader::withHeader(scan);
        QVERIFY(ClJpegHeader::writeSize(jpeg, size));
        QImage decoded;
        QVERIFY(decoded.loadFromData(jpeg, "JPG"));
        QCOMPARE(decoded.size(), size);
        // The picture itself survives: a smooth gradient decodes close to the source.
        const QColor a = decoded.pixelColor(size.width() / 2, size.height() / 2);
        const QColor b = source.pixelColor(size.width() / 2, size.height() / 2);
        // A tolerance of 12 per channel at the centre pixel allows for lossy coding.
        QVERIFY2(qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12,
                 qPrintable(QStringLiteral("%1 vs %2").arg(a.name(), b.name())));
    }

    void changeWritesBigEndianSizeAtTheFrameHeader()
    {
        QByteArray jpeg = header() + QByteArray("data");
        QVERIFY(ClJpegHeader::writeSize(jpeg, QSize(1280, 720)));
        // Offset 561 = 556 + 2 marker + 2 length + 1 precision; height 720 = 0x02D0 comes before
        // width 1280 = 0x0500.
        QCOMPARE(jpeg.mid(561, 4).toHex(), QByteArray("02d00500"));
        QSize size;
        QVERIFY(ClJpegHeader::readSize(jpeg, size));
        QCOMPARE(size, QSize(1280, 720));
    }

    void notAJpegOrNoBaselineFrame_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("starts FF D9") << QByteArray("\xFF\xD9", 2) + header().mid(2);
        // Only a progressive SOF2 frame, built from the sof0 body without its four marker and
        // length bytes, so there is no baseline frame to find.
        QTest::newRow("progressive frame") << kSoi + segment(0xC2, sof0(10, 10).mid(4)) + segment(0xDA, "x");
        // SOF0 starts at 556 with height at 561-562 and width at 563-564: 563 bytes keep the
        // height but not the width, 560 bytes stop at the precision byte.
        QTest::newRow("SOF0 cut short") << header().left(563);
        QTest::newRow("SOF0 size bytes past end") << header().left(560);
        // APP0 claims 0x7FFF bytes, far past the end, so the SOF0 behind it cannot be reached by
        // the walk.
        QTest::newRow("segment length runs over") << kSoi + QByteArray("\xFF\xE0\x7F\xFF", 4) + sof0(5, 5);
        // The frame header sits after the scan marker, where the walk does not go.
        QTest::newRow("C0 only after the scan") << kSoi + segment(0xDA, "ab") + sof0(5, 5);
        QTest::newRow("garbage where a marker must be") << kSoi + QByteArray("xx") + sof0(5, 5);
    }
    void notAJpegOrNoBaselineFrame()
    {
        QFETCH(QByteArray, data);
        const QByteArray before = data;
        // The 7 x 7 sentinel and the copy show that a failed read leaves the size as given and a
        // failed write leaves the bytes as they were.
        QSize size(7, 7);
        QVERIFY(!ClJpegHeader::readSize(data, size));
        QCOMPARE(size, QSize(7, 7));
        QVERIFY(!ClJpegHeader::writeSize(data, QSize(10, 10)));
        QCOMPARE(data, before);
    }

    // An embedded thumbnail (APP1) carries a frame header of its own: it is not the picture's.
    void thumbnailFrameInsideAppSegmentIsSkipped()
    {
        // The thumbnail's SOF0 lies inside APP1's body; stepping over the whole segment by its
        // length means only the outer 1920 x 1080 frame is read and rewritten, and the thumbnail's
        // bytes stay as they were.
        const QByteArray thumbnail = kSoi + sof0(160, 120) + QByteArray("\xFF\xD9", 2);
        QByteArray jpeg = kSoi + segment(0xE1, QByteArray("Exif\0\0", 6) + thumbnail) + sof0(1920, 1080)
            + segment(0xDA, "s") + QByteArray("\xFF\xD9", 2);
        QSize size;
        QVERIFY(ClJpegHeader::readSize(jpeg, size));
        QCOMPARE(size, QSize(1920, 1080));
        QVERIFY(ClJpegHeader::writeSize(jpeg, QSize(800, 600)));
        QVERIFY(jpeg.contains(sof0(160, 120)));
        QVERIFY(ClJpegHeader::readSize(jpeg, size));
        QCOMPARE(size, QSize(800, 600));
    }

    void fillBytesAndStandaloneMarkersAreWalked()
    {
        // FF FF are fill bytes before FF D0, a restart marker that has no length field in JPEG, so
        // the walk must step over them without reading a length.
        const QByteArray jpeg = kSoi + QByteArray("\xFF\xFF\xFF\xD0", 4) + sof0(33, 44);
        QSize size;
        QVERIFY(ClJpegHeader::readSize(jpeg, size));
        QCOMPARE(size, QSize(33, 44));
    }

    void sizesTheHeaderCannotCarryAreNotWritten_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("width 0") << QSize(0, 600);
        QTest::newRow("height 0") << QSize(800, 0);
        QTest::newRow("width 70000") << QSize(70000, 600);
        QTest::newRow("height 65536") << QSize(640, 65536);
        QTest::newRow("negative") << QSize(-1, 10);
    }
    void sizesTheHeaderCannotCarryAreNotWritten()
    {
        QFETCH(QSize, size);
        QByteArray jpeg = header();
        QVERIFY(!ClJpegHeader::writeSize(jpeg, size));
        QCOMPARE(jpeg, header());
        // The frame header holds each dimension in 16 bits and both must be at least 1: 0,
        // negative, 65536 and 70000 are refused with the header unchanged, while 65535 x 1 is
        // accepted.
        QVERIFY(ClJpegHeader::isWritableSize(65535, 1));
    }
};

QTEST_GUILESS_MAIN(TstJpegHeader)
#include "tst_jpegheader.moc"
