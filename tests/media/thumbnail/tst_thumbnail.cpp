#include "AbsRecClock.h"
#include "AviFirstFrame.h"
#include "AviStreams.h"
#include "ClAVIMuxer.h"
#include "ClMJPGRecording.h"
#include "ClThumbnailAVI.h"
#include "JpegEncode.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

QImage gradient(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / (w - 1), y * 255 / (h - 1), 60));
    return img;
}

// A recording as the recorder writes it; handler and whether a sound chunk comes first are chosen.
void writeAvi(const QString& path, const QByteArray& jpg, const char* handler, bool soundFirst)
{
    ClAVIMuxer mux;
    QVERIFY(mux.createAVIFile(path));
    _stAviStreamInfo v = aviMjpgStream(64, 48, 15);
    std::memcpy(&v.fccHandler, handler, 4);
    const _stAviStreamInfo s = aviPcmStream(44100, 1, 16);
    QCOMPARE(mux.createAVIStream(&v, nullptr, 0), qint16(0));
    QCOMPARE(mux.createAVIStream(&s, nullptr, 0), qint16(1));
    QVERIFY(mux.startWriteAVI());
    const QByteArray sound(1001, '\x11'); // odd: the walk must step over the pad byte
    if (soundFirst)
        QVERIFY(mux.writeAVIStreamData(1, sound.constData(), quint32(sound.size()), true));
    QVERIFY(mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true));
    mux.closeAVIFile();
}

// A recording as the recorder writes it: optionally a tick of sound alone, then one picture.
void recordOnePicture(const QString& path, const QByteArray& jpg, bool bSoundFirst)
{
    struct Clock : AbsRecClock
    {
        double now() override { return 1.0; }
    } clock;
    ClMJPGRecording rec(&clock);
    stRecParams p;
    p.qstrDestPath = path;
    p.bSound = bSoundFirst;
    p.ulWidth = 64;
    p.ulHeight = 48;
    rec.setParams(p);
    // A recording never opens a file that is there: the one of an earlier row goes first.
    QFile::remove(path);
    QVERIFY(rec.open());
    if (bSoundFirst) {
        rec.addAudio(QByteArray(882, '\0'));
        rec.tick(nullptr);
    }
    rec.addJpg(jpg);
    rec.tick(nullptr);
    rec.close();
}

bool samePicture(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// This process's inotify watches on a file, by their descriptors (from /proc/self/fdinfo).
QList<int> watchesOn(const QString& path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    const QString inode = QStringLiteral(" ino:") + QString::number(quint64(st.st_ino), 16) + QLatin1Char(' ');
    QList<int> watches;
    const QDir fds(QStringLiteral("/proc/self/fdinfo"));
    for (const QString& fd : fds.entryList(QDir::Files)) {
        QFile info(fds.filePath(fd));
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromLatin1(info.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("inotify wd:")) && line.contains(inode))
                watches << line.section(QLatin1Char(':'), 1, 1).section(QLatin1Char(' '), 0, 0).toInt(nullptr, 16);
        }
    }
    return watches;
}

} // namespace

// A file in memory that counts the walk's reads and seeks, and reads nothing past a budget of them.
class CountingBuffer : public QBuffer
{
public:
    static constexpr int kBudget = 1000;
    using QBuffer::QBuffer;
    int steps = 0;
    qint64 bytes = 0;

    bool seek(qint64 pos) override { return ++steps < kBudget && QBuffer::seek(pos); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (++steps >= kBudget)
            return -1;
        const qint64 n = QBuffer::readData(data, maxSize);
        bytes += qMax<qint64>(n, 0);
        return n;
    }
};

class TstThumbnail : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QByteArray m_jpg;
    QImage m_decoded;

private slots:
    void initTestCase()
    {
        m_jpg = encodeJpeg(gradient(64, 48), 80);
        m_decoded = QImage::fromData(m_jpg, "jpg");
        QVERIFY(!m_decoded.isNull());
    }

    // clang-format off
    void recordings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<bool>("soundFirst");
        QTest::addColumn<bool>("shown");
        QTest::newRow("first chunk is sound") << "a.avi" << "MJPG" << true << true;
        QTest::newRow("video first") << "b.avi" << "MJPG" << false << true;
        QTest::newRow("upper-case suffix") << "c.AVI" << "MJPG" << true << true;
        QTest::newRow("not MJPEG") << "d.avi" << "XVID" << false << false;
    }
    // clang-format on
    void recordings()
    {
        QFETCH(QString, name);
        QFETCH(QString, handler);
        QFETCH(bool, soundFirst);
        QFETCH(bool, shown);
        const QString path = m_dir.filePath(name);
        writeAvi(path, m_jpg, qPrintable(handler), soundFirst);
        ClThumbnailAVI item;
        item.setSize(QSizeF(100.7, 50.2));
        item.setSource(QStringLiteral("file://") + path);
        QCOMPARE(item.source(), path);
        QCOMPARE(!item.getDispImage().isNull(), shown);
        if (!shown)
            return;
        QVERIFY(samePicture(item.getDispImage(), m_decoded));
        // Stretched to the item's size, truncated, aspect ignored, drawn at the corner.
        QCOMPARE(item.scaledImage().size(), QSize(100, 50));
        QImage canvas(120, 60, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter p(&canvas);
        item.paint(&p);
        p.end();
        QCOMPARE(canvas.copy(0, 0, 100, 50), item.scaledImage().convertToFormat(QImage::Format_RGB32));
        QCOMPARE(canvas.pixel(110, 55), qRgb(0, 0, 0));
    }

    void realRecordingFromTheRecorder()
    {
        // The AVI walk reads the recorder's own files, whose first chunk may be sound.
        const QString path = m_dir.filePath("rec.avi");
        recordOnePicture(path, m_jpg, true);
        ClThumbnailAVI item;
        QVERIFY(samePicture(item.getFirstFrame(path), m_decoded));
    }

    void picturesAndPaths()
    {
        QDir().mkpath(m_dir.filePath("clips.avi"));
        const QString png = m_dir.filePath("clips.avi/pic.png"); // ".avi" in a folder name: a picture
        QVERIFY(gradient(40, 30).save(png));
        ClThumbnailAVI item;
        item.setSize(QSizeF(20, 10));
        QString windows = png;
        windows.replace('/', '\\');
        item.setSource(windows);
        QCOMPARE(item.source(), png);
        QVERIFY(samePicture(item.getDispImage(), gradient(40, 30)));
        QCOMPARE(item.scaledImage().size(), QSize(20, 10));

        ClThumbnailAVI missing;
        missing.setSource(m_dir.filePath("none.jpg"));
        QVERIFY(missing.getDispImage().isNull());
        missing.setDispImage(QImage()); // ignored
        QVERIFY(missing.getDispImage().isNull());
    }

    // An MP4 made by the ffmpeg program: the second picture the surface delivers is shown, at 320 x 240.
    void videoFile()
    {
        const QString mp4 = m_dir.filePath("clip.mp4");
        QProcess ff;
        ff.start("ffmpeg",
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=640x360:rate=25", "-t", "3", "-c:v",
                  "libx264", "-profile:v", "baseline", "-pix_fmt", "yuv420p", mp4});
        QVERIFY(ff.waitForFinished(60000));
        QCOMPARE(ff.exitCode(), 0);
        ClThumbnailAVI item;
        item.setSize(QSizeF(160, 90));
        item.setSource(QUrl::fromLocalFile(mp4).toString());
        QTRY_VERIFY_WITH_TIMEOUT(!item.getDispImage().isNull(), 15000);
        QCOMPARE(item.getDispImage().size(), QSize(320, 240));
        QCOMPARE(item.scaledImage().size(), QSize(160, 90));
    }

    // A second video given while the first one's player still reads: the second is shown, and a picture of the
    // first never comes over it.
    void secondVideoWhilePlaying()
    {
        const QString red = m_dir.filePath("red.mp4"), blue = m_dir.filePath("blue.mp4");
        for (const auto& [path, colour] : {std::pair{red, "red"}, std::pair{blue, "blue"}}) {
            QProcess ff;
            ff.start("ffmpeg",
                     {"-v", "error", "-y", "-f", "lavfi", "-i", QString("color=c=%1:size=320x240:rate=25").arg(colour),
                      "-t", "3", "-c:v", "libx264", "-profile:v", "baseline", "-pix_fmt", "yuv420p", path});
            QVERIFY(ff.waitForFinished(60000));
            QCOMPARE(ff.exitCode(), 0);
        }
        const auto isBlue = [](const QImage& img) {
            const QColor c = img.pixelColor(img.width() / 2, img.height() / 2);
            return c.blue() > 200 && c.red() < 60 && c.green() < 60;
        };
        ClThumbnailAVI item;
        item.setSize(QSizeF(160, 120));
        item.setSource(QUrl::fromLocalFile(red).toString());
        item.setSource(QUrl::fromLocalFile(blue).toString());
        QCOMPARE(item.source(), blue);
        QTRY_VERIFY_WITH_TIMEOUT(!item.getDispImage().isNull(), 15000);
        QVERIFY(isBlue(item.getDispImage()));
        // Long enough for a forgotten first player to have delivered its pictures.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QVERIFY(isBlue(item.getDispImage()));
        }
    }

    // File URLs with escapes name exactly their file, beside a file that carries the shorter name.
    void escapedFileUrls()
    {
        const QString dir = m_dir.filePath("odd names");
        QDir().mkpath(dir);
        const QImage small = gradient(40, 30), other = gradient(60, 20);
        for (const QString& name : {QString("a b#1.png"), QString("q?1.png"), QString("pct%41.png"), QString("%.png"),
                                    QString::fromUtf8("über \"x\" 'y'.png")}) {
            QVERIFY(small.save(dir + "/" + name));
            QVERIFY(other.save(dir + "/a b", "PNG"));
            QVERIFY(other.save(dir + "/q", "PNG"));
            QVERIFY(other.save(dir + "/pctA.png"));
            ClThumbnailAVI item;
            item.setSource(QUrl::fromLocalFile(dir + "/" + name).toString(QUrl::FullyEncoded));
            QCOMPARE(item.source(), dir + "/" + name);
            QVERIFY2(samePicture(item.getDispImage(), small), qPrintable(name));
        }
    }

    // Files named ".mp4" that are no video: no player is made for them, so nothing blocks, no warning comes
    // from the media back end and no picture is shown; a set of such items is quick to make.
    void notAVideo_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("not a real video");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n0000", 12);
    }
    void notAVideo()
    {
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath("VIDEO.MP4");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        static int l_warnings;
        l_warnings = 0;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString&) { l_warnings += type != QtDebugMsg; });
        QElapsedTimer t;
        t.start();
        {
            std::vector<std::unique_ptr<ClThumbnailAVI>> items;
            for (int i = 0; i < 12; ++i) {
                items.push_back(std::make_unique<ClThumbnailAVI>());
                items.back()->setSource(QUrl::fromLocalFile(path).toString());
            }
            QTest::qWait(1000);
            QVERIFY(items.front()->getDispImage().isNull());
        }
        qInstallMessageHandler(previous);
        QCOMPARE(l_warnings, 0);
        QVERIFY2(t.elapsed() < 5000, QByteArray::number(t.elapsed()));
    }

    // Tiles whose files gave no picture yet share one watch per file; a tile given another source (a video too)
    // or gone lets its watch go.
    void watchesShared()
    {
        const QString late = m_dir.filePath("late.avi"), clip = m_dir.filePath("still.mp4");
        for (const QString& path : {late, clip})
            QVERIFY(QFile(path).open(QIODevice::WriteOnly | QIODevice::Truncate));
        {
            ClThumbnailAVI one, two;
            one.setSource(late);
            two.setSource(QUrl::fromLocalFile(late).toString());
            QVERIFY(one.getDispImage().isNull());
            QCOMPARE(ClThumbnailAVI::watchedFiles(), QStringList{late});
            one.setSource(clip); // not a whole video yet: watched in its turn
            QStringList both = ClThumbnailAVI::watchedFiles();
            both.sort();
            QCOMPARE(both, (QStringList{late, clip}));
            two.setSource(clip);
            QCOMPARE(ClThumbnailAVI::watchedFiles(), QStringList{clip});
        }
        QCOMPARE(ClThumbnailAVI::watchedFiles(), QStringList());
    }

    // A file read again (as each change brings) keeps its watch all through the read: a write landing while it is
    // read is not lost, and the tile is not left blank for good when that write was the last.
    void rereadKeepsItsWatch()
    {
        const QString path = m_dir.filePath("partial.png");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\x89PNG\r\n", 6);
        f.flush();
        ClThumbnailAVI item;
        item.setSource(path);
        QVERIFY(item.getDispImage().isNull());
        const QList<int> watches = watchesOn(path);
        QCOMPARE(watches.size(), 1);
        item.setSource(path);
        QVERIFY(item.getDispImage().isNull());
        QCOMPARE(watchesOn(path), watches);
    }

    // A file that keeps changing (a slow copy) is read within the longest wait all the same, not only once it is
    // quiet.
    void keepsChangingReadAtTheLongestWait()
    {
        const QString path = m_dir.filePath("slow.png");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ClThumbnailAVI item;
        item.setSource(path);
        QVERIFY(item.getDispImage().isNull());
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(gradient(40, 30).save(&buffer, "PNG"));
        f.write(png);
        f.flush();
        // Bytes after the picture's end every 100 ms, for far longer than the longest wait.
        QElapsedTimer t;
        t.start();
        while (item.getDispImage().isNull() && t.elapsed() < 8000) {
            f.write("x", 1);
            f.flush();
            QTest::qWait(100);
        }
        QVERIFY2(!item.getDispImage().isNull(), qPrintable(QString::number(t.elapsed())));
        QVERIFY(samePicture(item.getDispImage(), gradient(40, 30)));
        QCOMPARE(ClThumbnailAVI::watchedFiles(), QStringList());
    }

    // Damaged files: sizes beyond the end, a huge picture chunk, a list that claims less than its type.
    void damagedFilesEndTheWalk_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<bool>("found");
        QTest::newRow("intact") << 0 << 0x46464952u << true;
        QTest::newRow("truncated") << -1 << 0u << false;
        QTest::newRow("stream count huge") << 56 << 0xFFFFFFFFu << true; // the video stream comes first
        QTest::newRow("strl size huge") << 92 << 0xFFFFFFF0u << false;
        QTest::newRow("strl size small") << 92 << 8u << false;
        QTest::newRow("list size below its type") << 2040 << 2u << false;
        QTest::newRow("picture size huge") << 2052 << 0x7FFFFFFFu << false;
        QTest::newRow("junk size huge") << 224 << 0xFFFFFFFEu << false;
    }
    void damagedFilesEndTheWalk()
    {
        QFETCH(int, offset);
        QFETCH(quint32, value);
        QFETCH(bool, found);
        // A video-only recording as the recorder lays it out: JUNK at 220, the first chunk at 2048.
        const QString path = m_dir.filePath("ok.avi");
        recordOnePicture(path, m_jpg, false);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray data = f.readAll();
        QCOMPARE(data.mid(220, 4), QByteArray("JUNK"));
        if (offset < 0)
            data.truncate(2048 + 8 + m_jpg.size() / 2);
        else
            qToLittleEndian(value, data.data() + offset);
        // The walk ends after a few steps, reading no more than the file holds; past a budget of steps the
        // file reads nothing, so a walk that would loop ends and is seen.
        CountingBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QCOMPARE(aviFirstFrameJpeg(buffer) == m_jpg, found);
        QVERIFY2(buffer.steps < CountingBuffer::kBudget, qPrintable(QString::number(buffer.steps)));
        QVERIFY2(buffer.bytes <= data.size(), qPrintable(QString::number(buffer.bytes)));
    }
};

QTEST_MAIN(TstThumbnail)
#include "tst_thumbnail.moc"
