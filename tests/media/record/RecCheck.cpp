/*
 * Helpers that inspect recordings from outside the recorder: ffprobe and ffmpeg run as child
 * processes and their output is parsed, or the file's bytes are read directly to count chunks and
 * read little-endian fields. probeFile gets streams, format and packets in one ffprobe run and
 * works out each stream's end time from its packets. The chunk counters can be called on a file
 * that is still being written. The test pictures depend only on their size and number, so a test
 * can make the same picture again to compare with.
 */
#include "RecCheck.h"

#include "JpegEncode.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>

namespace {

// Waits up to 120 s. A process that fails to start, times out, crashes or exits nonzero yields an
// empty array, and its standard error goes into error when one is given; standard output comes
// back only on success.
QByteArray run(const QString& program, const QStringList& args, QString* error = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(p.readAllStandardError());
        return QByteArray();
    }
    return p.readAllStandardOutput();
}

} // namespace

// The first stream of that type, or null. The pointer points into streams, so it is valid only
// while that list stays unchanged.
const stProbeStream* stProbe::stream(const QString& type) const
{
    for (const stProbeStream& s : streams) {
        if (s.type == type)
            return &s;
    }
    return nullptr;
}

stProbe probeFile(const QString& path)
{
    stProbe probe;
    // One read of the file: its streams, its format and every packet (the headers of audio streams carry no
    // duration, so where each stream ends comes from its packets).
    const QByteArray out = run(QStringLiteral("ffprobe"),
                               {"-v", "error", "-count_packets", "-show_streams", "-show_format", "-show_entries",
                                "packet=stream_index,pts,duration", "-of", "json", path},
                               &probe.error);
    // A failed run gives empty output, which is not a JSON object, so probe comes back with ok
    // false and the run's error text.
    const QJsonDocument doc = QJsonDocument::fromJson(out);
    if (!doc.isObject())
        return probe;
    bool bNumber = false;
    // ffprobe gives durations as strings; a missing or non-numeric one leaves -1.
    const double dDuration = doc.object().value("format").toObject().value("duration").toString().toDouble(&bNumber);
    probe.duration = bNumber ? dDuration : -1.0;
    for (const QJsonValue& v : doc.object().value("streams").toArray()) {
        const QJsonObject o = v.toObject();
        stProbeStream s;
        s.type = o.value("codec_type").toString();
        s.codec = o.value("codec_name").toString();
        s.width = o.value("width").toInt();
        s.height = o.value("height").toInt();
        s.frameRate = o.value("r_frame_rate").toString();
        // nb_read_packets is there only because of -count_packets, and it comes as a string.
        s.packets = o.value("nb_read_packets").toString().toLongLong();
        // A missing duration defaults to the string "-1", which converts to -1.
        s.duration = o.value("duration").toString("-1").toDouble();
        s.sampleRate = o.value("sample_rate").toString().toInt();
        s.channels = o.value("channels").toInt();
        s.timeBase = o.value("time_base").toString();
        probe.streams.append(s);
    }
    for (const QJsonValue& v : doc.object().value("packets").toArray()) {
        const QJsonObject o = v.toObject();
        const int index = o.value("stream_index").toInt(-1);
        // Packets with no time stamp or duration, or with an index outside the streams read, are
        // skipped.
        if (index < 0 || index >= probe.streams.size() || !o.contains("pts") || !o.contains("duration"))
            continue;
        stProbeStream& s = probe.streams[index];
        // time_base is a fraction such as "1/15". One that does not split into two parts, or has a
        // zero denominator, is skipped rather than divided by.
        const QStringList tb = s.timeBase.split('/');
        if (tb.size() != 2 || tb[1].toDouble() == 0.0)
            continue;
        // End in seconds: pts 3 and duration 1 in time base 1/15 give (3 + 1) * 1 / 15 ≈ 0.267.
        // The stream keeps the largest end it has seen.
        const double end =
            (o.value("pts").toDouble() + o.value("duration").toDouble()) * tb[0].toDouble() / tb[1].toDouble();
        s.endTime = qMax(s.endTime, end);
    }
    // ok only means the output parsed; streams may still be empty.
    probe.ok = true;
    return probe;
}

QByteArray decodeSound(const QString& path)
{
    return run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-map", "0:a", "-f", "s16le", "-"});
}

QByteArray firstVideoPacket(const QString& path)
{
    // Copies the first video frame out without a container, so the result is the packet's payload
    // alone.
    return run(QStringLiteral("ffmpeg"),
               {"-v", "error", "-i", path, "-map", "0:v", "-frames:v", "1", "-c", "copy", "-f", "data", "-"});
}

int videoChunksWritten(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray data = f.readAll();
    // Counts each "00db" in the bytes from the first "movi" on by plain text search, not by
    // walking chunk headers; 0 while there is no "movi" yet.
    const int movi = data.indexOf("movi");
    return movi < 0 ? 0 : int(data.mid(movi).count("00db"));
}

qint64 soundBytesWritten(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray data = f.readAll();
    const int movi = data.indexOf("movi");
    if (movi < 0)
        return 0;
    qint64 llBytes = 0;
    // Walks chunk headers from just past the "movi" code. Each chunk is 8 header bytes plus its
    // size, plus one pad byte when the size is odd, so size 4411 moves on by 4420. A chunk that
    // ends past the bytes read stops the walk, so a chunk still being written is not counted.
    for (qint64 pos = movi + 4; pos + 8 <= data.size();) {
        const quint32 size = u32At(data, int(pos + 4));
        const qint64 next = pos + 8 + size + (size & 1);
        if (next > data.size())
            break;
        if (codeAt(data, int(pos)) == "01wb")
            llBytes += size;
        pos = next;
    }
    return llBytes;
}

quint32 u32At(const QByteArray& data, int offset)
{
    // An out-of-range read returns a fixed value instead of reading past the data, so a field
    // comparison fails instead of crashing.
    if (offset < 0 || offset + 4 > data.size())
        return 0xDEADBEEF;
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

quint16 u16At(const QByteArray& data, int offset)
{
    if (offset < 0 || offset + 2 > data.size())
        return 0xDEAD;
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

QByteArray codeAt(const QByteArray& data, int offset)
{
    return data.mid(offset, 4);
}

QImage testPicture(int width, int height, int number)
{
    // Red grows left to right and green top to bottom, and blue comes from the number, so numbers
    // less than 256 apart differ in every pixel.
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 255) / qMax(1, width - 1), (y * 255) / qMax(1, height - 1), (number * 37) & 0xFF);
    }
    // A white square that moves with the number.
    const int side = qMax(2, qMin(width, height) / 6);
    // The side is a sixth of the shorter edge, at least 2. The square steps right by one side per
    // number and wraps before the right edge: at 160x120 the side is 20, and number 3 gives x0 =
    // 60 % 140 = 60.
    const int x0 = (number * side) % qMax(1, width - side);
    for (int y = 0; y < side && y < height; ++y) {
        // Rows are centred vertically: for 120 rows and side 20 the square covers rows 50 to 69.
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y + (height - side) / 2));
        for (int x = 0; x < side; ++x)
            line[x0 + x] = qRgb(255, 255, 255);
    }
    return img;
}

QByteArray testJpeg(int width, int height, int number)
{
    return encodeJpeg(testPicture(width, height, number), 80);
}
