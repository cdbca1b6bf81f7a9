// File uploads through the Q-27 presenter: announcements, chunks, progress and polls, against the simulated Q-27.
#include "Q27Rig.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {
// Fills size bytes with a pattern whose byte i is the low byte of (i * 131) ^ (i >> 9), so a byte
// dropped, doubled or moved between chunks changes what uploadedBytes() is compared with; i = 1
// gives 131, i = 512 gives 67072 ^ 1, low byte 1.
QByteArray contentOf(int size)
{
    // Uninitialized skips the zero fill, since the loop writes every byte.
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 131) ^ (i >> 9));
    return b;
}

// Writes bytes to name inside dir and returns the full path, or an empty string when the file
// cannot be opened or is written short; the path goes straight into the 700/701 parameter lists.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// How the upload thread cuts a file: 262072-byte chunks; a rest whose size plus 40 is a multiple of 512 goes
// as a chunk 32 bytes shorter and one of 32.
QVector<int> chunkSizes(int size)
{
    QVector<int> sizes;
    int remaining = size;
    while (remaining > 0) {
        int chunk = remaining > 262072 ? 262072 : remaining;
        // Only the final piece is checked. Worked: 472 gives 472 + 40 = 512, so it goes as 440 and
        // then 32, and that 32 is not split again since 72 is no multiple of 512; 984 goes as 952
        // and 32; 473 stays whole; 262172 goes as 262072 and 100.
        if (chunk == remaining && (remaining + 40) % 512 == 0)
            chunk -= 32;
        sizes << chunk;
        remaining -= chunk;
    }
    return sizes;
}

// Sends the file in chunks, then polls until the camera has it. The answers of every call, in order.
QVector<int> upload(Q27Rig& rig, const QByteArray& content, int maxPolls = 10)
{
    // Every 702 answer is kept in order; a negative chunk answer ends the upload at once, so the
    // caller sees the failing answer last.
    QVector<int> answers;
    int offset = 0;
    for (int size : chunkSizes(content.size())) {
        QVariant chunk = content.mid(offset, size);
        offset += size;
        answers << rig.run(702, chunk);
        if (answers.last() < 0)
            return answers;
    }
    // Each poll is an empty byte array on 702; polling stops at the first non-zero answer (1 when
    // done, negative on failure) or after maxPolls zeros, so a last answer of 0 means the camera
    // never finished.
    for (int i = 0; i < maxPolls; ++i) {
        QVariant poll = QByteArray();
        answers << rig.run(702, poll);
        if (answers.last() != 0)
            break;
    }
    return answers;
}

// Turns each recorded sigFwUpdateProgress emission into a (percent, state) pair from its first two
// arguments.
QList<QPair<int, int>> signalsOf(const QSignalSpy& spy)
{
    QList<QPair<int, int>> out;
    for (const QList<QVariant>& args : spy)
        out << qMakePair(args.at(0).toInt(), args.at(1).toInt());
    return out;
}
} // namespace

class TstQ27Upload : public QObject
{
    Q_OBJECT
private slots:
    // types lists the chunk type byte the simulated camera records per chunk, in order: the rows
    // expect 0x1C for the final chunk, 0x18 for any earlier one, and no chunk at all for an empty
    // file.
    void firmwareUploads_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QVector<quint8>>("types");
        QTest::newRow("empty") << 0 << QVector<quint8>{};
        QTest::newRow("1000") << 1000 << QVector<quint8>{0x1C};
        QTest::newRow("472 (512 boundary)") << 472 << QVector<quint8>{0x18, 0x1C};
        QTest::newRow("984 (512 boundary)") << 984 << QVector<quint8>{0x18, 0x1C};
        QTest::newRow("473") << 473 << QVector<quint8>{0x1C};
        QTest::newRow("500000") << 500000 << QVector<quint8>{0x18, 0x1C};
        QTest::newRow("262172") << 262172 << QVector<quint8>{0x18, 0x1C};
    }

    void firmwareUploads()
    {
        QFETCH(int, size);
        QFETCH(QVector<quint8>, types);
        QTemporaryDir dir;
        const QByteArray content = contentOf(size);
        const QString path = writeFile(dir, "fw.bin", content);
        Q27Rig rig;
        QSignalSpy spy(rig.presenter.get(), &ClPresenterQ27::sigFwUpdateProgress);
        QVariant p = QStringList{path, "3"};
        // Command 701 takes the path and a number; the announcement is expected on pair 1 with the
        // file size in parameter 0 and that number (3 here) in parameter 1.
        QCOMPARE(rig.run(701, p), 0);
        const SimRequestV2 announce = rig.model->requestsV2().first();
        QCOMPARE(announce.code, quint16(0x4C05));
        QCOMPARE(announce.pair, 1);
        QCOMPARE(announce.param(0), quint32(size));
        QCOMPARE(announce.param(1), 3u);
        QCOMPARE(rig.presenter->uploadKind, 701);
        QCOMPARE(rig.presenter->uploadSize, size);

        const QVector<int> answers = upload(rig, content);
        QCOMPARE(answers.last(), 1);
        QCOMPARE(rig.model->uploadedBytes(), content);
        QCOMPARE(rig.model->chunkTypes(), types);
        for (int pair : rig.model->chunkPairs())
            QCOMPARE(pair, 1);
        QCOMPARE(rig.model->pollsAnswered(), 2); // still working, then done
        const auto progress = signalsOf(spy);
        // One progress signal per chunk plus one per poll: the 1000-byte row expects 1 + 2 = 3,
        // the 500000-byte row 2 + 2 = 4.
        QCOMPARE(progress.size(), types.size() + 2);
        if (!types.isEmpty())
            QCOMPARE(progress.at(types.size() - 1), qMakePair(100, 0));
        // The polls report the camera's own 50 percent while working (state 2), after the last
        // chunk already reported 100 with state 0.
        QCOMPARE(progress.at(progress.size() - 2), qMakePair(50, 2));
        QCOMPARE(progress.last(), qMakePair(100, 0));
        // After the done poll the sent counter is back at 0 and uploadState reads 1.
        QCOMPARE(rig.presenter->uploadSent, 0);
        QCOMPARE(rig.presenter->uploadState, 1);
        QVERIFY2(rig.model->violations().isEmpty(), qPrintable(rig.model->violations().join("; ")));
    }

    void progressOfTwoChunks()
    {
        QTemporaryDir dir;
        const QByteArray content = contentOf(500000);
        Q27Rig rig;
        QSignalSpy spy(rig.presenter.get(), &ClPresenterQ27::sigFwUpdateProgress);
        QVariant p = QStringList{writeFile(dir, "fw.bin", content), "0"};
        QCOMPARE(rig.run(701, p), 0);
        // Worked progress: the first chunk is 262072 of 500000 bytes, 52.4 percent, reported as
        // 52; the second brings the sum to 500000 and 100.
        QVariant first = content.left(262072);
        QCOMPARE(rig.run(702, first), 0);
        QVariant second = content.mid(262072);
        QCOMPARE(rig.run(702, second), 0);
        QCOMPARE(signalsOf(spy), (QList<QPair<int, int>>{{52, 0}, {100, 0}}));
        // Each chunk: the transfer id, 20 zero bytes, the data; its size field K + 24.
        const SimRequestV2 chunk = rig.model->requestsV2().at(1);
        // Index 0 is the announcement, so index 1 is the first chunk; K = 262072 here, so the size
        // field reads 262096.
        QCOMPARE(chunk.sizeField, quint32(262072 + 24));
        QCOMPARE(chunk.param(0), rig.presenter->transferId);
        QCOMPARE(chunk.block.mid(4, 20), QByteArray(20, '\0'));
    }

    void thirtyMegabytes()
    {
        QTemporaryDir dir;
        const QByteArray content = contentOf(30000000);
        Q27Rig rig;
        QSignalSpy spy(rig.presenter.get(), &ClPresenterQ27::sigFwUpdateProgress);
        QVariant p = QStringList{writeFile(dir, "big.bin", content), "1"};
        QCOMPARE(rig.run(701, p), 0);
        QCOMPARE(upload(rig, content).last(), 1);
        QVERIFY(rig.model->uploadedBytes() == content);
        int last = 0;
        for (const auto& s : signalsOf(spy)) {
            QVERIFY2(s.first >= 0 && s.first <= 100, qPrintable(QString::number(s.first)));
            // State 2 signals come from a working poll and carry the camera's percent, which may
            // lie below the 100 the last chunk reached, so only the others must never go down.
            if (s.second != 2) {
                QVERIFY(s.first >= last);
                last = s.first;
            }
        }
        // 30,000,000 bytes are 114 chunks of 262072 (29,876,208 bytes) and a rest of 123,792;
        // 123,832 is no multiple of 512, so 115 chunks and, with two polls, 117 signals.
        QCOMPARE(spy.size(), chunkSizes(30000000).size() + 2);
    }

    void imageUpload()
    {
        QTemporaryDir dir;
        const QByteArray content = contentOf(600000);
        const QString path = writeFile(dir, "img.jpg", content);
        Q27Rig rig;
        QVariant p = QStringList{path, "5"};
        // 700 uploads an image: its announcement uses code 0x4A09 and travels on pair 2, not the
        // command pair used for firmware.
        QCOMPARE(rig.run(700, p), 0);
        QCOMPARE(rig.presenter->uploadKind, 700);
        const SimRequestV2 announce = rig.model->requestsV2().first();
        QCOMPARE(announce.code, quint16(0x4A09));
        QCOMPARE(announce.pair, 2);
        // The block is 312 + N bytes: 48 fixed bytes, the N-byte short name at 48, a zero word and
        // a length at 52 + N, and a 256-byte long-name area at 56 + N; here 56 + 8 + 256 = 320.
        const QByteArray block = rig.model->announcedImageBlock();
        QCOMPARE(block.size(), 320); // short name IMG.JPG: N = 8
        const auto* b = reinterpret_cast<const uchar*>(block.constData());
        // Offsets 0 and 8 are little-endian 64-bit: the number given with the path (5) and the
        // file size; the fields from offset 20 on are big-endian.
        QCOMPARE(qFromLittleEndian<quint64>(b), quint64(5));
        QCOMPARE(qFromLittleEndian<quint64>(b + 8), quint64(600000));
        QCOMPARE(qFromBigEndian<quint32>(b + 20), quint32(QFileInfo(path).lastRead().toString("yyyy").toUInt()));
        // The time field is MMddhhmmss of the modification time read as a decimal number, so its
        // largest value, 1231235959, still fits in 32 bits.
        QCOMPARE(qFromBigEndian<quint32>(b + 32),
                 quint32(QFileInfo(path).lastModified().toString("MMddhhmmss").toUInt()));
        QCOMPARE(qFromBigEndian<quint32>(b + 36), 0u);
        QCOMPARE(qFromBigEndian<quint32>(b + 40), 600000u);
        QCOMPARE(qFromBigEndian<quint32>(b + 44), 8u);
        QCOMPARE(block.mid(48, 8), QByteArray("IMG.JPG\0", 8));
        // With N = 8 the zero word sits at 56, the long name's UTF-8 length at 60 and the name at
        // 64; the rest is zero, 320 - 71 = 249 bytes.
        QCOMPARE(qFromBigEndian<quint32>(b + 56), 0u);
        QCOMPARE(qFromBigEndian<quint32>(b + 60), 7u);
        QCOMPARE(block.mid(64, 7), QByteArray("img.jpg"));
        QCOMPARE(block.mid(71), QByteArray(249, '\0'));

        // The first chunk travels on the picture pair, the rest and the polls on the command pair.
        QCOMPARE(upload(rig, content).last(), 1);
        // 600000 bytes go as 262072, 262072 and 75856, so three chunk pairs are recorded.
        QCOMPARE(rig.model->chunkPairs(), (QVector<int>{2, 1, 1}));
        QCOMPARE(rig.model->uploadedBytes(), content);
        QVERIFY2(rig.model->violations().isEmpty(), qPrintable(rig.model->violations().join("; ")));
    }

    void nameFieldCountsUtf8Bytes()
    {
        // Each of the three umlauts is two UTF-8 bytes, so the 12-character name is 15 bytes and
        // the length field at 52 + n must read 15.
        const QByteArray utf8 = QStringLiteral("bild-\u00e4\u00f6\u00fc.jpg").toUtf8();
        QByteArray block = ClPresenterQ27::imageFileInfoBlock(QString::fromUtf8(utf8), 0);
        const int n = int(qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(block.constData()) + 44));
        QCOMPARE(block.size(), 312 + n);
        QCOMPARE(int(qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(block.constData()) + 52 + n)), utf8.size());
        QCOMPARE(block.mid(56 + n, utf8.size()), utf8);

        const QString longName = QString(300, QChar(0x00e9)) + ".jpg"; // 604 bytes of UTF-8
        block = ClPresenterQ27::imageFileInfoBlock(longName, 0);
        const int m = int(qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(block.constData()) + 44));
        QCOMPARE(block.size(), 312 + m);
        // The long-name area is fixed at 256 bytes, 312 + m less 56 + m, so the 604-byte name's
        // length field is held at 256.
        QCOMPARE(int(qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(block.constData()) + 52 + m)), 256);
    }

    // clang-format off
    void shortNames_data()
    {
        // Both parts are upper-cased; a base of eight or more characters keeps its first seven and
        // ends in ~, so abcdefgh becomes ABCDEFG~ while abcdefg stays whole.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("long") << "photo_2023.jpg" << "PHOTO_2~.JPG";
        QTest::newRow("short") << "img.jpg" << "IMG.JPG";
        QTest::newRow("seven") << "abcdefg.png" << "ABCDEFG.PNG";
        QTest::newRow("eight") << "abcdefgh.png" << "ABCDEFG~.PNG";
    }
    // clang-format on

    void shortNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ClPresenterQ27::shortName(name), expected);
    }

    void polls_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("percent");
        // Each row is one scripted poll reply: 50 of 100 gives 50 percent and a zero total reports
        // 0; state 2 answers 0 (keep polling), 0 answers 1 (finished) and -1 answers -9.
        QTest::newRow("working") << 100 << 50 << 2 << 0 << 50;
        QTest::newRow("done") << 100 << 50 << 0 << 1 << 50;
        QTest::newRow("failed") << 100 << 50 << -1 << -9 << 50;
        QTest::newRow("no total") << 0 << 50 << 2 << 0 << 0;
    }

    void polls()
    {
        QFETCH(int, total);
        QFETCH(int, done);
        QFETCH(int, state);
        QFETCH(int, answer);
        QFETCH(int, percent);
        QTemporaryDir dir;
        Q27Rig rig;
        // An empty file is announced with no chunks, so the next 702 call is a poll straight away.
        QVariant p = QStringList{writeFile(dir, "empty.bin", QByteArray()), "0"};
        QCOMPARE(rig.run(701, p), 0);
        // One scripted reply, for the single poll below.
        rig.model->setProgressScript({SimModelQ27::Progress{quint16(total), quint16(done), state}});
        QSignalSpy spy(rig.presenter.get(), &ClPresenterQ27::sigFwUpdateProgress);
        QVariant poll = QByteArray();
        QCOMPARE(rig.run(702, poll), answer);
        QCOMPARE(signalsOf(spy), (QList<QPair<int, int>>{{percent, state}}));
        QCOMPARE(rig.outs().size(), 1); // the announcement only: a poll writes nothing
        // A finished upload resets the sent counter.
        if (answer == 1)
            QCOMPARE(rig.presenter->uploadSent, 0);
    }

    void failures()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "fw.bin", contentOf(1000));
        Q27Rig rig;
        QSignalSpy spy(rig.presenter.get(), &ClPresenterQ27::sigFwUpdateProgress);
        QVariant p = QStringList{path, "1"};
        QCOMPARE(rig.run(701, p), 0);
        // A third list item is refused with -9 yet leaves the firmware announcement in force
        // (uploadKind stays 701); a missing file on 700 answers -9 and clears uploadKind to 0.
        QVariant three = QStringList{path, "1", "x"};
        QCOMPARE(rig.run(701, three), -9);
        QCOMPARE(rig.presenter->uploadKind, 701);
        QVariant missing = QStringList{dir.filePath("none.jpg"), "1"};
        QCOMPARE(rig.run(700, missing), -9);
        QCOMPARE(rig.presenter->uploadKind, 0);
        QCOMPARE(rig.run(701, missing), -9);

        // Endpoint 0x01 has bit 7 clear, an OUT endpoint in USB terms; with it stalled the chunk
        // gets -9 and one signal of 0 percent with state -1.
        rig.camera->stall(0x01);
        QVariant chunk = contentOf(1000);
        QCOMPARE(rig.run(702, chunk), -9);
        QCOMPARE(signalsOf(spy), (QList<QPair<int, int>>{{0, -1}}));
        QCOMPARE(rig.presenter->uploadSent, 0);
        // After unplugging, the poll fails too and adds the second signal.
        rig.camera->unplug();
        QVariant poll = QByteArray();
        QCOMPARE(rig.run(702, poll), -9);
        QCOMPARE(spy.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TstQ27Upload)
#include "tst_q27upload.moc"
