/*
 * Checks the Exif JPEG maker and the JPEG-sequence writer: one test builds an Exif JPEG from a
 * picture and reads its fields back with ImageMagick's identify, one checks the time-stamped file
 * names, and one drives ClH264Encoder with the JPEG container to see one file written per new
 * picture.
 */
#include "ClExifMaker.h"
#include "ClH264Encoder.h"
#include "ClJPGThroughoutThread.h"
#include "RecCheck.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Exif fields as ImageMagick reads them.
QString exifField(const QString& file, const QString& field)
{
    // Runs identify with an %[EXIF:field] format and returns its trimmed output; the result is
    // empty when identify prints nothing.
    QProcess p;
    p.start("identify", {"-format", QStringLiteral("%[EXIF:%1]").arg(field), file});
    p.waitForFinished(30000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

} // namespace

// The JPEG-sequence writer and its Exif header.
class TstJpgThroughout : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    void exifHeaderReadsBack()
    {
        QImage picture = testPicture(100, 50, 1);
        QByteArray out;
        QVERIFY(ClExifMaker::makeExif(picture, out));
        const QString file = m_dir.filePath("exif.jpg");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(out);
        f.close();
        // Not a multiple of 16: centred on a black canvas.
        const QImage decoded = QImage::fromData(out, "jpg");
        // 100x50 is padded up to the next multiples of 16, 112x64, so pixel (1,1) lies in the
        // black border.
        QCOMPARE(decoded.size(), QSize(112, 64));
        QVERIFY(qGray(decoded.pixel(1, 1)) < 16);
        QCOMPARE(exifField(file, "ExifVersion"), QString("48, 50, 49, 48")); // "0210"
        QCOMPARE(exifField(file, "PixelXDimension"), QString("112"));
        QCOMPARE(exifField(file, "PixelYDimension"), QString("64"));
        QCOMPARE(exifField(file, "InteroperabilityIndex"), QString("R98"));
        QCOMPARE(exifField(file, "XResolution"), QString("72/1"));
        QCOMPARE(exifField(file, "ColorSpace"), QString("1"));
        QVERIFY(QDateTime::fromString(exifField(file, "DateTimeOriginal"), "yyyy:MM:dd HH:mm:ss").isValid());
        // The thumbnail where IFD1 says, counted from the TIFF header (12 bytes into the file).
        const int offset = exifField(file, "JPEGInterchangeFormat").toInt();
        const int length = exifField(file, "JPEGInterchangeFormatLength").toInt();
        QVERIFY(offset > 0 && length > 0);
        QCOMPARE(QImage::fromData(out.mid(12 + offset, length), "jpg").size(), QSize(160, 120));
        // A rational is two 32-bit numbers, 8 bytes; an unknown format code such as 13 gives 0.
        QCOMPARE(ClExifMaker::formatSize(ClExifMaker::eFORMAT_RATIONAL), 8);
        QCOMPARE(ClExifMaker::formatSize(13), 0);
    }

    void fileNames()
    {
        const QDateTime t(QDate(2024, 1, 15), QTime(9, 30, 0, 123));
        // The time is added before the extension as yyyyMMddHHmmsszzz: 2024-01-15 09:30:00.123
        // gives 20240115093000123. A path without an extension comes back unchanged.
        QCOMPARE(ClJPGThroughoutThread::fileNameAt("/r/x.jpg", t), QString("/r/x_20240115093000123.jpg"));
        QCOMPARE(ClJPGThroughoutThread::fileNameAt("/r/x", t), QString("/r/x"));
    }

    // Container type 2: one Exif JPEG per new picture, named by the time.
    void writesOneFilePerPicture()
    {
        QDir().mkpath(m_dir.filePath("seq"));
        ClH264Encoder enc;
        enc.setContainerType(eENCODER_CONTAINER_JPEG);
        enc.setIsAudio(false);
        enc.setVideoFrameRate(15);
        enc.setDestFilePath(m_dir.filePath("seq/shot.jpg"));
        QSignalSpy stopped(&enc, &ClH264Encoder::sigEncodeStopped);
        // Given before the start, this picture becomes the first file; the second file appears
        // only after a new picture arrives, even though the rate is 15 a second.
        enc.slotAddVideoDataJpg(testJpeg(64, 48, 1));
        const auto written = [this] { return QDir(m_dir.filePath("seq")).entryList({"shot_*.jpg"}).size(); };
        enc.slotBeginEncode();
        QTRY_COMPARE_WITH_TIMEOUT(written(), 1, 30000);
        enc.slotAddVideoDataJpg(testJpeg(64, 48, 2));
        QTRY_COMPARE_WITH_TIMEOUT(written(), 2, 30000);
        enc.slotEndEncode();
        // Ending the sequence emits exactly one stop.
        QCOMPARE(stopped.count(), 1);
        const QStringList files = QDir(m_dir.filePath("seq")).entryList({"shot_*.jpg"});
        QCOMPARE(files.size(), 2);
        for (const QString& name : files)
            QCOMPARE(QImage(m_dir.filePath("seq/" + name)).size(), QSize(64, 48));
    }
};

QTEST_MAIN(TstJpgThroughout)
#include "tst_jpgthroughout.moc"
