/*
 * Checks ClAVIMuxer by writing AVI files into a temporary folder and reading them back in two
 * ways: bytes at fixed offsets are compared with field tables, and ffprobe and ffmpeg are run
 * through the RecCheck helpers. In the layout tested, a JUNK chunk pads the headers so that the
 * movi list starts at 2036 and its first chunk at 2048, followed by the chunks and, on close, an
 * idx1 index. Other tests cover the call order the muxer needs (file, streams, start, data), its
 * refusal codes, how a file gets its name, header updates during writing, dropped chunks, and
 * closing an open file when the next one is made.
 */
#include "AviStreams.h"
#include "ClAVIMuxer.h"
#include "RecCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Empty when the file cannot be opened, so the comparisons that follow fail on content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Offsets and values of the headers; codes are compared as text, numbers as little-endian u32 or u16.
struct Field
{
    int offset;
    const char* code; // null: compare the number
    // Ignored when code is set.
    quint32 value;
    int width; // 4 or 2
};

// Stops at the first field that differs. The failure returns from this helper only; it is
// recorded, but the calling test runs on to its next check.
void checkFields(const QByteArray& file, const QVector<Field>& fields)
{
    for (const Field& f : fields) {
        if (f.code) {
            QCOMPARE(codeAt(file, f.offset), QByteArray(f.code));
        } else if (f.width == 2) {
            if (u16At(file, f.offset) != f.value)
                QFAIL(qPrintable(
                    QStringLiteral("u16 at %1: %2, not %3").arg(f.offset).arg(u16At(file, f.offset)).arg(f.value)));
        } else if (u32At(file, f.offset) != f.value) {
            QFAIL(qPrintable(
                QStringLiteral("u32 at %1: %2, not %3").arg(f.offset).arg(u32At(file, f.offset)).arg(f.value)));
        }
    }
}

// avih sits at 24 with size 56 and ends at 88. The video strl LIST at 88 has size 124, so it runs
// from 96 to 220, where the sound strl or the JUNK begins. The picture count appears at 48 and
// again at 140. Flags at 44 are 0x810, and 0x10 is the index bit (nextFileClosesTheOpenOne), since
// a file cut off before its index shows 0x800. At 15 pictures a second, 66666 is 1000000 / 15
// truncated, and a rate of 0 gives 0 there.
QVector<Field> videoHeaderFields(quint32 frames, quint32 streams, int w, int h)
{
    return {
        {0, "RIFF", 0, 4},
        {8, "AVI ", 0, 4},
        {12, "LIST", 0, 4},
        {20, "hdrl", 0, 4},
        {24, "avih", 0, 4},
        {28, nullptr, 56, 4},
        {32, nullptr, 66666, 4},
        {36, nullptr, 0, 4},
        {40, nullptr, 0, 4},
        {44, nullptr, 0x810, 4},
        {48, nullptr, frames, 4},
        {52, nullptr, 0, 4},
        {56, nullptr, streams, 4},
        {60, nullptr, 0, 4},
        {64, nullptr, quint32(w), 4},
        {68, nullptr, quint32(h), 4},
        {72, nullptr, 0, 4},
        {84, nullptr, 0, 4},
        {88, "LIST", 0, 4},
        {92, nullptr, 124, 4},
        {96, "strl", 0, 4},
        {100, "strh", 0, 4},
        {104, nullptr, 64, 4},
        {108, "vids", 0, 4},
        {112, "MJPG", 0, 4},
        {116, nullptr, 0, 4},
        {120, nullptr, 0, 2},
        {122, nullptr, 0, 2},
        {124, nullptr, 0, 4},
        {128, nullptr, 1, 4},
        {132, nullptr, 15, 4},
        {136, nullptr, 0, 4},
        {140, nullptr, frames, 4},
        {144, nullptr, 0, 4},
        {148, nullptr, 0xFFFFFFFFu, 4},
        {152, nullptr, 0, 4},
        {156, nullptr, 0, 4},
        {160, nullptr, 0, 4},
        {164, nullptr, quint32(w), 4},
        {168, nullptr, quint32(h), 4},
        {172, "strf", 0, 4},
        {176, nullptr, 40, 4},
        {180, nullptr, 40, 4},
        {184, nullptr, quint32(w), 4},
        {188, nullptr, quint32(h), 4},
        {192, nullptr, 1, 2},
        {194, nullptr, 24, 2},
        {196, "MJPG", 0, 4},
        {200, nullptr, 500000, 4},
        {204, nullptr, 0, 4},
        {216, nullptr, 0, 4},
    };
}

// The sound strl LIST at 220 has size 100 and ends at 328. JUNK at 328 holds 1700 bytes, from 336
// to 2036, where the movi list starts. blocks counts sound chunks written: 1 for a single
// 4411-byte chunk, and 30 after thirty chunks. 88200 is 44100 samples * 1 channel * 2 bytes.
QVector<Field> soundHeaderFields(quint32 blocks)
{
    return {
        {220, "LIST", 0, 4},
        {224, nullptr, 100, 4},
        {228, "strl", 0, 4},
        {232, "strh", 0, 4},
        {236, nullptr, 64, 4},
        {240, "auds", 0, 4},
        {244, nullptr, 1, 4},
        {248, nullptr, 0, 4},
        {252, nullptr, 0, 2},
        {254, nullptr, 0, 2},
        {256, nullptr, 0, 4},
        {260, nullptr, 1, 4},
        {264, nullptr, 44100, 4},
        {268, nullptr, 0, 4},
        {272, nullptr, blocks, 4},
        {276, nullptr, 0, 4},
        {280, nullptr, 0xFFFFFFFFu, 4},
        {284, nullptr, 17640, 4},
        {288, nullptr, 0, 4},
        {300, nullptr, 0, 4},
        {304, "strf", 0, 4},
        {308, nullptr, 16, 4},
        {312, nullptr, 1, 2},
        {314, nullptr, 1, 2},
        {316, nullptr, 44100, 4},
        {320, nullptr, 88200, 4},
        {324, nullptr, 2, 2},
        {326, nullptr, 16, 2},
        {328, "JUNK", 0, 4},
        {332, nullptr, 1700, 4},
    };
}

} // namespace

class TstAviMuxer : public QObject
{
    Q_OBJECT
private:
    // One folder for every test in this object, removed with it; the tests use different file
    // names inside it.
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // createAVIStream returns the new stream's index, so video must come back as 0 and sound as 1.
    // The format sizes 40 and 16 are the strf sizes checked at 176 and 308. Stops at the first
    // failing step.
    bool openTwoStreams(ClAVIMuxer& mux, const QString& file, int w, int h)
    {
        if (!mux.createAVIFile(file))
            return false;
        const _stAviStreamInfo v = aviMjpgStream(w, h, 15);
        const QByteArray vf = aviMjpgFormat(w, h);
        const _stAviStreamInfo s = aviPcmStream(44100, 1, 16);
        const QByteArray sf = aviPcmFormat(44100, 1, 16);
        return mux.createAVIStream(&v, vf.constData(), 40) == 0 && mux.createAVIStream(&s, sf.constData(), 16) == 1
            && mux.startWriteAVI();
    }

private slots:
    void twoStreamsHeadersChunksAndIndex()
    {
        const int w = 160, h = 120;
        QByteArray jpg0 = testJpeg(w, h, 0);
        // An odd payload exercises the pad byte after the chunk.
        if (jpg0.size() % 2 == 0)
            jpg0.append('\0'); // an odd payload: a JPEG decoder ignores what follows the end marker
        const QByteArray jpg1 = testJpeg(w, h, 1);
        // 4411 bytes is both odd and half a 16-bit sample too long.
        QByteArray sound(4411, '\0'); // odd, as a block can be
        for (int i = 0; i < sound.size(); ++i)
            sound[i] = char(i * 7);
        const QString file = path("two.avi");
        {
            ClAVIMuxer mux;
            QVERIFY(openTwoStreams(mux, file, w, h));
            QVERIFY(mux.writeAVIStreamData(0, jpg0.constData(), quint32(jpg0.size()), true));
            QVERIFY(mux.writeAVIStreamData(1, sound.constData(), quint32(sound.size()), true));
            QVERIFY(mux.writeAVIStreamData(0, jpg1.constData(), quint32(jpg1.size()), true));
            // The size reported before close already matches the closed file, index included.
            const quint32 projected = mux.getFileSize();
            mux.closeAVIFile();
            QCOMPARE(qint64(projected), QFileInfo(file).size());
        }
        const QByteArray f = readAll(file);
        // The RIFF size counts everything after its own 8 header bytes.
        QCOMPARE(u32At(f, 4), quint32(f.size() - 8));
        // hdrl size with two streams: 4 for "hdrl" + 64 for avih + 132 for the video strl + 108
        // for the sound strl = 308.
        QCOMPARE(u32At(f, 16), 308u);
        checkFields(f, videoHeaderFields(2, 2, w, h));
        checkFields(f, soundHeaderFields(1));
        QCOMPARE(f.mid(336, 1700), QByteArray(1700, '\0'));
        QCOMPARE(codeAt(f, 2036), QByteArray("LIST"));
        QCOMPARE(codeAt(f, 2044), QByteArray("movi"));

        // Chunks: 00db (odd, padded 0xFF), 01wb (odd, padded), 00db.
        int pos = 2048;
        const QList<QPair<QByteArray, QByteArray>> chunks = {{"00db", jpg0}, {"01wb", sound}, {"00db", jpg1}};
        QVector<quint32> offsets;
        for (const auto& c : chunks) {
            QCOMPARE(codeAt(f, pos), c.first);
            QCOMPARE(u32At(f, pos + 4), quint32(c.second.size()));
            QCOMPARE(f.mid(pos + 8, c.second.size()), c.second);
            // Index offsets count from the "movi" code, so the first chunk is at 2048 - 2044 = 4.
            offsets << quint32(pos - 2044);
            pos += 8 + c.second.size();
            // An odd chunk gets one 0xFF pad byte, so jpg0 of n bytes puts the next chunk at 2048
            // + 8 + n + 1.
            if (c.second.size() & 1) {
                QCOMPARE(quint8(f.at(pos)), quint8(0xFF));
                ++pos;
            }
        }
        // The movi LIST size runs from the "movi" code to the end of the last chunk.
        QCOMPARE(u32At(f, 2040), quint32(pos - 2044));
        QCOMPARE(codeAt(f, pos), QByteArray("idx1"));
        // Three entries of 16 bytes each.
        QCOMPARE(u32At(f, pos + 4), 48u);
        QCOMPARE(offsets.first(), 4u);
        for (int i = 0; i < 3; ++i) {
            const int e = pos + 8 + 16 * i;
            QCOMPARE(codeAt(f, e), chunks[i].first);
            // Each chunk was written with true as its last argument, and each entry carries 0x10.
            QCOMPARE(u32At(f, e + 4), 0x10u);
            QCOMPARE(u32At(f, e + 8), offsets[i]);
            QCOMPARE(u32At(f, e + 12), quint32(chunks[i].second.size()));
        }
        // The file ends with the idx1 header and its 48 bytes; nothing follows.
        QCOMPARE(f.size(), pos + 8 + 48);

        const stProbe probe = probeFile(file);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        const stProbeStream* v = probe.stream("video");
        const stProbeStream* a = probe.stream("audio");
        QVERIFY(v && a);
        QCOMPARE(v->codec, QString("mjpeg"));
        QCOMPARE(v->width, w);
        QCOMPARE(v->height, h);
        QCOMPARE(v->frameRate, QString("15/1"));
        QCOMPARE(v->packets, 2);
        QCOMPARE(a->codec, QString("pcm_s16le"));
        QCOMPARE(a->sampleRate, 44100);
        QCOMPARE(a->channels, 1);
        // 4411 bytes of 16-bit mono hold 2205 whole samples, which is 4410 bytes.
        QCOMPARE(decodeSound(file), sound.left(4410)); // whole samples only
        // The zero appended to jpg0 is part of its payload and comes back; the 0xFF pad byte does
        // not.
        QCOMPARE(firstVideoPacket(file), jpg0);
    }

    void videoOnlyLayout()
    {
        const QString file = path("one.avi");
        const QByteArray jpg = testJpeg(64, 48, 3);
        {
            ClAVIMuxer mux;
            QVERIFY(mux.createAVIFile(file));
            const _stAviStreamInfo v = aviMjpgStream(64, 48, 15);
            const QByteArray vf = aviMjpgFormat(64, 48);
            QCOMPARE(mux.createAVIStream(&v, vf.constData(), 40), qint16(0));
            QVERIFY(mux.startWriteAVI());
            QVERIFY(mux.startWriteAVI()); // headers once
            QVERIFY(mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true));
            QVERIFY(!mux.writeAVIStreamData(1, jpg.constData(), quint32(jpg.size()), true)); // no such stream
        }
        const QByteArray f = readAll(file);
        // With one stream the hdrl is 4 + 64 + 132 = 200.
        QCOMPARE(u32At(f, 16), 200u);
        checkFields(f, videoHeaderFields(1, 1, 64, 48));
        QCOMPARE(codeAt(f, 220), QByteArray("JUNK"));
        // 228 + 1808 = 2036: the movi list starts where it does with two streams.
        QCOMPARE(u32At(f, 224), 1808u);
        QCOMPARE(codeAt(f, 2036), QByteArray("LIST"));
        QCOMPARE(codeAt(f, 2048), QByteArray("00db"));
        QCOMPARE(u32At(f, 4), quint32(f.size() - 8));

        const stProbe probe = probeFile(file);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.streams.size(), 1);
        QCOMPARE(probe.streams[0].packets, 1);
        QCOMPARE(firstVideoPacket(file), jpg);
    }

    // Where the file system allows, a file has no name until its first picture, which its header then counts;
    // elsewhere it is named at once. Closed before a picture, it is not there afterwards.
    void noFileWithoutAPicture()
    {
        const QString file = path("empty.avi");
        // Which way the file gets its name depends on the folder, so the checks below take both
        // cases.
        const bool bUnnamed = unnamedFilesIn(m_dir.path());
        {
            ClAVIMuxer mux;
            QVERIFY(openTwoStreams(mux, file, 32, 32));
            const QByteArray sound(882, '\x33');
            QVERIFY(mux.writeAVIStreamData(1, sound.constData(), quint32(sound.size()), true));
            // An update without a picture succeeds and, in a folder that allows unnamed files,
            // still gives the file no name.
            QVERIFY(mux.updateHeaders());
            QCOMPARE(QFile::exists(file), !bUnnamed);
            QCOMPARE(mux.isNamed(), !bUnnamed);
            // Closing gives an empty path when no file is kept, and the file's path otherwise.
            QCOMPARE(mux.closeAVIFile(), QString());
            QVERIFY(!QFile::exists(file));
            QVERIFY(QDir(m_dir.path()).entryList({"empty*"}).isEmpty());
        }
        ClAVIMuxer mux;
        QVERIFY(openTwoStreams(mux, file, 160, 120));
        const QByteArray jpg = testJpeg(160, 120, 5);
        QVERIFY(mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true));
        QVERIFY(mux.isNamed());
        // Before close, the header already counts the one picture at 48 and 140.
        if (bUnnamed) {
            const QByteArray f = readAll(file);
            QCOMPARE(u32At(f, 4), quint32(f.size() - 8));
            QCOMPARE(u32At(f, 48), 1u);
            QCOMPARE(u32At(f, 140), 1u);
            const stProbe probe = probeFile(file);
            QVERIFY2(probe.ok, qPrintable(probe.error));
            QCOMPARE(probe.stream("video")->packets, 1);
        }
        QCOMPARE(mux.closeAVIFile(), file);
        QCOMPARE(probeFile(file).stream("video")->packets, 1);
    }

    // Header updates between chunks: a copy of the file cut off after an update reads up to it, and the file
    // closed at the end is byte for byte the one written without updates.
    void updatedHeaderReadsWhenCutOff()
    {
        const int w = 160, h = 120;
        const QString plain = path("plain.avi"), updated = path("updated.avi"), cut = path("cut.avi");
        // a and b get the same writes; only b gets header updates.
        ClAVIMuxer a, b;
        QVERIFY(openTwoStreams(a, plain, w, h));
        QVERIFY(openTwoStreams(b, updated, w, h));
        QVERIFY(!ClAVIMuxer().updateHeaders()); // no file
        const QByteArray sound(5879, '\x11');   // odd: padded
        qint64 llUpdatedSize = 0;
        for (int i = 0; i < 45; ++i) {
            const QByteArray jpg = testJpeg(w, h, i);
            for (ClAVIMuxer* m : {&a, &b}) {
                QVERIFY(m->writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true));
                QVERIFY(m->writeAVIStreamData(1, sound.constData(), quint32(sound.size()), true));
            }
            // Updates after the 10th and 30th pictures (i counts from 0); the size just after the
            // second update is what the cut copy's headers describe.
            if (i == 9 || i == 29) {
                QVERIFY(b.updateHeaders());
                llUpdatedSize = QFileInfo(updated).size();
            }
            if (i == 34) {
                // Cut off five pictures after the last update.
                QFile out(cut);
                QVERIFY(out.open(QIODevice::WriteOnly));
                // A byte copy of the open file as it stands, 35 pictures in.
                out.write(readAll(updated));
            }
        }
        a.closeAVIFile();
        b.closeAVIFile();
        // The updates leave the finished file's bytes unchanged.
        QCOMPARE(readAll(updated), readAll(plain));

        const QByteArray f = readAll(cut);
        QVERIFY(f.size() > llUpdatedSize);
        // The sizes in the cut copy are those of the update, not of the longer copy.
        QCOMPARE(u32At(f, 4), quint32(llUpdatedSize - 8));
        QCOMPARE(u32At(f, 2040), quint32(llUpdatedSize - 2044));
        QCOMPARE(u32At(f, 44), 0x800u); // no index yet
        // 30 pictures had been written at the last update.
        QCOMPARE(u32At(f, 48), 30u);
        QCOMPARE(u32At(f, 140), 30u);
        QCOMPARE(u32At(f, 272), 30u);
        const stProbe probe = probeFile(cut);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        const stProbeStream* v = probe.stream("video");
        const stProbeStream* s = probe.stream("audio");
        QVERIFY(v && s);
        // At least 30, because ffprobe may also read packets written after the update.
        QVERIFY2(v->packets >= 30, qPrintable(QString::number(v->packets)));
        // 30 pictures at 15 a second make 2.0 s.
        QVERIFY2(qAbs(probe.duration - 2.0) < 0.01, qPrintable(QString::number(probe.duration)));
        QVERIFY2(s->packets >= 30, qPrintable(QString::number(s->packets)));
        QCOMPARE(firstVideoPacket(cut), testJpeg(w, h, 0));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("expected");
        QTest::newRow("second video") << QByteArray("vids") << -2;
        QTest::newRow("other type") << QByteArray("txts") << -3;
    }
    void refusals()
    {
        QFETCH(QByteArray, type);
        QFETCH(int, expected);
        ClAVIMuxer mux;
        // An empty path is refused.
        QVERIFY(!mux.createAVIFile(QString()));
        QVERIFY(mux.createAVIFile(path("refuse" + type + ".avi")));
        _stAviStreamInfo v = aviMjpgStream(8, 8, 15);
        // No stream info gives -1, and so does a format size with no format data; null data with
        // size 0 is accepted as stream 0.
        QCOMPARE(mux.createAVIStream(nullptr, nullptr, 0), qint16(-1));
        QCOMPARE(mux.createAVIStream(&v, nullptr, 40), qint16(-1));
        QCOMPARE(mux.createAVIStream(&v, nullptr, 0), qint16(0));
        std::memcpy(v.fccType, type.constData(), 4);
        // The second stream, with its type changed, is refused with this row's code.
        QCOMPARE(int(mux.createAVIStream(&v, nullptr, 0)), expected);
        QVERIFY(!mux.writeAVIStreamData(0, "x", 1, true)); // headers not written yet
        QVERIFY(mux.startWriteAVI());
        // Zero bytes, or null data, is refused.
        QVERIFY(!mux.writeAVIStreamData(0, "x", 0, true));
        QVERIFY(!mux.writeAVIStreamData(0, nullptr, 1, true));
    }

    // A file that is there is never opened, and gets no bytes: the file takes the next free name for the one
    // wanted. Where a file is named with its first picture, names taken meanwhile are skipped, always counted from
    // the name wanted (x_1, x_2, never x_1_1); a picture that cannot name the file is not in it.
    void neverOpensAFileThatIsThere()
    {
        // NewOnly fails when the file exists, so a failed plant shows the name is taken.
        const auto plant = [](const QString& file, const QByteArray& content) {
            QFile f(file);
            return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(content) == content.size();
        };
        const QByteArray jpg = testJpeg(8, 8, 0);
        const QString file = path("taken.avi");
        QVERIFY(plant(file, "mine"));
        ClAVIMuxer mux;
        const _stAviStreamInfo v = aviMjpgStream(8, 8, 15);
        QVERIFY(mux.createAVIFile(file));
        // The wanted name is taken, so the file gets taken_1.avi at create.
        QCOMPARE(mux.fileName(), path("taken_1.avi"));
        QCOMPARE(mux.createAVIStream(&v, nullptr, 0), qint16(0));
        QVERIFY(mux.startWriteAVI());
        QVERIFY(mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true));
        QCOMPARE(mux.closeAVIFile(), path("taken_1.avi"));
        // The planted file's content is untouched.
        QCOMPARE(readAll(file), QByteArray("mine"));

        const QString fresh = path("fresh.avi");
        QVERIFY(mux.createAVIFile(fresh));
        QCOMPARE(mux.createAVIStream(&v, nullptr, 0), qint16(0));
        QVERIFY(mux.startWriteAVI());
        if (!unnamedFilesIn(m_dir.path())) {
            // Named at once: no one else can take the name any more.
            QVERIFY(!plant(fresh, "theirs"));
            QVERIFY(mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true));
            QCOMPARE(mux.closeAVIFile(), fresh);
            return;
        }
        // Taken before the first picture, and the next free one too: the file gets the one after.
        QVERIFY(plant(fresh, "theirs"));
        QVERIFY(plant(path("fresh_1.avi"), "theirs too"));
        QVERIFY(mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true));
        // fresh and fresh_1 are both taken, so the name is fresh_2, counted from the wanted name.
        QCOMPARE(mux.fileName(), path("fresh_2.avi"));
        QCOMPARE(mux.closeAVIFile(), path("fresh_2.avi"));
        QCOMPARE(readAll(fresh), QByteArray("theirs"));
        QCOMPARE(readAll(path("fresh_1.avi")), QByteArray("theirs too"));
        // The file named late still counts its one picture.
        QCOMPARE(u32At(readAll(path("fresh_2.avi")), 48), 1u);

        // The folder gone at the first picture: that picture is taken back; once the folder is there again the
        // next one names the file, and it is the only one in it.
        QTemporaryDir dir;
        const QString moved = dir.filePath("moved.avi");
        // The open file is closed before this one is made.
        QVERIFY(openTwoStreams(mux, moved, 16, 16));
        QVERIFY(QDir(dir.path()).removeRecursively());
        const QByteArray first = testJpeg(16, 16, 1), second = testJpeg(16, 16, 2);
        // The write fails and that picture is not kept: the file's first packet is the second
        // picture.
        QVERIFY(!mux.writeAVIStreamData(0, first.constData(), quint32(first.size()), true));
        QVERIFY(!mux.isNamed());
        QVERIFY(QDir().mkpath(dir.path()));
        QVERIFY(mux.writeAVIStreamData(0, second.constData(), quint32(second.size()), true));
        QCOMPARE(mux.closeAVIFile(), moved);
        const QByteArray f = readAll(moved);
        QCOMPARE(u32At(f, 48), 1u);
        QCOMPARE(probeFile(moved).stream("video")->packets, 1);
        QCOMPARE(firstVideoPacket(moved), second);
    }

    // A file still open when the next is made is closed whole first: its index and final headers written, or
    // gone when it had no picture.
    void nextFileClosesTheOpenOne()
    {
        const QString one = path("next1.avi"), two = path("next2.avi"), three = path("next3.avi");
        ClAVIMuxer mux;
        QVERIFY(openTwoStreams(mux, one, 16, 16));
        for (int i = 0; i < 3; ++i) {
            const QByteArray jpg = testJpeg(16, 16, i);
            QVERIFY(mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true));
        }
        // Making the next file closes this one with its index and final headers.
        QVERIFY(openTwoStreams(mux, two, 16, 16));
        const QByteArray f = readAll(one);
        QCOMPARE(u32At(f, 4), quint32(f.size() - 8));
        QCOMPARE(u32At(f, 48), 3u);
        QVERIFY(u32At(f, 44) & 0x10u); // has an index
        QVERIFY(f.contains("idx1"));
        QCOMPARE(probeFile(one).stream("video")->packets, 3);
        QVERIFY(openTwoStreams(mux, three, 16, 16));
        // Making the third file closed the second, which had no picture, so it is gone.
        QVERIFY(!QFile::exists(two));
        mux.closeAVIFile();
        QVERIFY(!QFile::exists(three));
    }

    // Where a file cannot be made unnamed (here: no /proc to name it through, in a child of its own), the name
    // is taken at once by an exclusive create, the headers cover themselves, and a file closed before its first
    // picture goes.
    void namedAtOnceWhereUnnamedFilesCannotBe()
    {
        // unshare and mount need root.
        if (::geteuid() != 0)
            QSKIP("hiding /proc needs root");
        const QString file = path("atonce.avi");
        const QString empty = path("atonce-empty.avi");
        // The child runs the steps and reports the first one that fails by its own exit code, 10
        // to 16; the parent requires 0.
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            // A new mount namespace with private mounts keeps the empty tmpfs over /proc in the
            // child only.
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
                ::_exit(10);
            ClAVIMuxer mux;
            if (!openTwoStreams(mux, empty, 32, 32) || !QFile::exists(empty))
                ::_exit(11);
            const QByteArray head = readAll(empty);
            // The headers take up the first 2048 bytes, the JUNK included, and 2040 = 2048 - 8.
            if (head.size() != 2048 || u32At(head, 4) != 2040u)
                ::_exit(12);
            mux.closeAVIFile();
            if (QFile::exists(empty))
                ::_exit(13);
            // A second create on the open file closes it first: without a picture it goes.
            if (!openTwoStreams(mux, file, 160, 120) || !mux.isNamed() || !mux.createAVIFile(file)
                || mux.fileName() != file)
                ::_exit(14);
            if (!openTwoStreams(mux, file + ".2", 160, 120) || QFile::exists(file))
                ::_exit(15);
            const QByteArray jpg = testJpeg(160, 120, 2);
            if (!mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true))
                ::_exit(16);
            mux.closeAVIFile();
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        // The first named file had no picture when the next create closed it, so it is gone.
        QVERIFY(!QFile::exists(file));
        const stProbe probe = probeFile(file + ".2");
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.stream("video")->packets, 1);
    }

    // The file losing its name (its folder removed) is told at the next header update.
    void lostNameIsSeenAtTheUpdate()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("gone.avi");
        ClAVIMuxer mux;
        QVERIFY(openTwoStreams(mux, file, 32, 32));
        QVERIFY(mux.writeAVIStreamData(0, "x", 1, true));
        // With its name in place, the update succeeds and nothing is lost.
        QVERIFY(mux.updateHeaders());
        QVERIFY(!mux.linkLost());
        // Removes the folder together with the file.
        QVERIFY(dir.remove());
        QVERIFY(!mux.updateHeaders());
        QVERIFY(mux.linkLost());
        mux.closeAVIFile();
    }

    // Chunks dropped at the end of a stream become JUNK: the stream ends there, the other keeps all of its own.
    void droppedChunksEndTheStream()
    {
        const QString file = path("dropped.avi");
        const QByteArray sound(882, '\x22');
        {
            ClAVIMuxer mux;
            QVERIFY(openTwoStreams(mux, file, 160, 120));
            for (int i = 0; i < 6; ++i) {
                const QByteArray jpg = testJpeg(160, 120, i);
                QVERIFY(mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true));
                QVERIFY(mux.writeAVIStreamData(1, sound.constData(), quint32(sound.size()), true));
            }
            // Six video chunks, keeping 4, drops 2; a second call finds nothing more to drop.
            QCOMPARE(mux.dropChunksAfter(0, 4), 2u);
            QCOMPARE(mux.dropChunksAfter(0, 4), 0u);
            mux.closeAVIFile();
        }
        const QByteArray f = readAll(file);
        // Both header counts show the 4 pictures kept, while sound keeps all 6 chunks.
        QCOMPARE(u32At(f, 48), 4u);
        QCOMPARE(u32At(f, 140), 4u);
        const stProbe probe = probeFile(file);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.stream("video")->packets, 4);
        QCOMPARE(probe.stream("audio")->packets, 6);
    }

    void zeroRateDoesNotDivide()
    {
        ClAVIMuxer mux;
        QVERIFY(mux.createAVIFile(path("rate0.avi")));
        const _stAviStreamInfo v = aviMjpgStream(8, 8, 0);
        QCOMPARE(mux.createAVIStream(&v, nullptr, 0), qint16(0));
        QVERIFY(mux.startWriteAVI());
        QVERIFY(mux.writeAVIStreamData(0, "x", 1, true));
        mux.closeAVIFile();
        // A rate of 0 leaves 0 at offset 32 instead of dividing by it.
        QCOMPARE(u32At(readAll(path("rate0.avi")), 32), 0u);
    }
};

QTEST_GUILESS_MAIN(TstAviMuxer)
#include "tst_avimuxer.moc"
