// Still pictures of both protocol versions and the version 2 picture stream of the Q-27 presenter, against the
// simulated Q-27 and its faults.
#include "Q27Rig.h"
#include "SimJpeg.h"
#include "SimModelV1.h"

#include <QtEndian>
#include <QtTest>

namespace {
// A JPEG of exactly `size` bytes: a real picture followed by filler after its end marker.
QByteArray jpegOfSize(int size, const QSize& frame = QSize(64, 48))
{
    // The test image is encoded at quality 80. A size below the encoded length returns the picture
    // unchanged, so size is only a lower bound.
    QByteArray jpeg = SimJpeg::encode(SimJpeg::testImage(frame), 80);
    if (size > jpeg.size()) {
        QByteArray filler(size - jpeg.size(), '\0');
        for (int i = 0; i < filler.size(); ++i)
            filler[i] = char(i * 7 + 3);
        jpeg += filler;
    }
    return jpeg;
}

// Runs a command with an empty parameter, ignores its return code, and returns the result as an
// int. In these tests 102 gives the picture size, 105 the frame height and 106 the width.
int fieldOf(Q27Rig& rig, int number)
{
    QVariant v;
    rig.run(number, v);
    return v.toInt();
}
} // namespace

class TstQ27Picture : public QObject
{
    Q_OBJECT
private slots:
    void versionTwoPictures_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("chunkData");
        QTest::addColumn<int>("transferSize");
        QTest::addColumn<int>("chunks");
        QTest::newRow("small") << 5000 << SimModelQ27::kChunkData << 0 << 1;
        // One chunk carries kChunkData = 262120 bytes, which is a 0x40000-byte read less its
        // 24-byte head. 262120 bytes therefore fit one chunk, and 262121 need two.
        QTest::newRow("one full chunk") << 262120 << SimModelQ27::kChunkData << 0 << 1;
        QTest::newRow("one byte over") << 262121 << SimModelQ27::kChunkData << 0 << 2;
        QTest::newRow("300000") << 300000 << SimModelQ27::kChunkData << 0 << 2;
        QTest::newRow("ten chunks") << 10 * 262120 - 5 << SimModelQ27::kChunkData << 0 << 10;
        QTest::newRow("short transfers") << 300000 << SimModelQ27::kChunkData << 16384 << 2;
        // 50000 / 4000 = 12.5, so 13 chunks are needed, each read in transfers of 1000 bytes.
        QTest::newRow("small chunks") << 50000 << 4000 << 1000 << 13;
    }

    void versionTwoPictures()
    {
        QFETCH(int, size);
        QFETCH(int, chunkData);
        QFETCH(int, transferSize);
        QFETCH(int, chunks);
        Q27Rig rig;
        const QByteArray jpeg = jpegOfSize(size);
        rig.model->setPictureV2(jpeg);
        rig.model->setChunkData(chunkData);
        rig.model->setChunkTransferSize(transferSize);
        QVariant p = QStringList{"2", "55"};
        QCOMPARE(rig.run(600, p), 0);
        QCOMPARE(p.toByteArray().size(), size);
        QVERIFY(p.toByteArray() == jpeg);
        QCOMPARE(rig.model->continuationRequests(), chunks);
        QCOMPARE(fieldOf(rig, 102), size);
        QCOMPARE(fieldOf(rig, 105), 48);
        QCOMPARE(fieldOf(rig, 106), 64);
        // The request: picture 100 in parameter 0, the quality in parameter 1, on the second pair.
        const auto requests = rig.model->requestsV2();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().pair, 2);
        QCOMPARE(requests.first().param(0), 100u);
        QCOMPARE(requests.first().param(1), 55u);
        QCOMPARE(rig.presenter->rectId, 2);
        // Every transfer on the second pair; continuation requests are 32 bytes carrying the transfer id.
        for (const SimTransfer& t : rig.transfers())
            QCOMPARE(t.endpoint & 0x7F, 2);
        const auto outs = rig.outs();
        QCOMPARE(outs.size(), chunks + 1);
        for (int i = 1; i < outs.size(); ++i) {
            QCOMPARE(outs.at(i).data.size(), 32);
            // Every continuation starts with the same 8 bytes and carries the presenter's transfer
            // id in little-endian form at offset 8.
            QCOMPARE(outs.at(i).data.left(8).toHex(), QByteArray("1800084a30000000"));
            QCOMPARE(qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(outs.at(i).data.constData()) + 8),
                     rig.presenter->transferId);
        }
        QVERIFY2(rig.model->violations().isEmpty(), qPrintable(rig.model->violations().join("; ")));
    }

    void readSizesAcrossTheBuffer()
    {
        Q27Rig rig;
        rig.model->setPictureV2(jpegOfSize(300000));
        QVariant p;
        QCOMPARE(rig.run(600, p), 0);
        QVector<int> asked;
        for (const SimTransfer& t : rig.ins())
            asked << t.requested;
        // The reply (64), a full chunk read, then the last chunk: its 37880 bytes and the 24-byte head.
        QCOMPARE(asked, (QVector<int>{64, 0x40000, 37904}));
    }

    void versionTwoFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("continuations");
        // An announced total of 0 gives -4 before any continuation. A negative total or one over
        // 64 MiB gives -13, also before any continuation.
        QTest::newRow("total 0") << "total0" << -4 << 0;
        QTest::newRow("total negative") << "totalneg" << -13 << 0;
        QTest::newRow("total over 64 MiB") << "huge" << -13 << 0;
        QTest::newRow("bad code in a chunk") << "code" << -13 << 2;
        QTest::newRow("L below 8") << "short" << -13 << 1;
        QTest::newRow("L beyond the read") << "long" << -13 << 1;
        QTest::newRow("empty chunk, not last") << "empty" << -13 << 1;
        // The 4-byte picture has only a start and an end marker. The read succeeds, but the size
        // analysis finds no frame header and returns -255.
        QTest::newRow("no SOF0") << "nosof" << -255 << 1;
    }

    void versionTwoFaults()
    {
        QFETCH(QString, fault);
        QFETCH(int, answer);
        QFETCH(int, continuations);
        Q27Rig rig;
        QByteArray jpeg = jpegOfSize(600000);
        rig.model->setPictureV2(jpeg);
        SimModelQ27::Faults& f = rig.model->faults();
        if (fault == "total0")
            rig.model->setPictureV2(QByteArray());
        else if (fault == "totalneg")
            rig.model->setAnnouncedTotal(-3);
        else if (fault == "huge")
            rig.model->setAnnouncedTotal(64 * 1024 * 1024 + 1);
        else if (fault == "code")
            f.badCodeAtChunk = 1;
        else if (fault == "short")
            f.lengthAtChunk = 0, f.chunkLength = 7;
        else if (fault == "long")
            f.lengthAtChunk = 0, f.chunkLength = 0x40000 - 15;
        else if (fault == "empty")
            f.lengthAtChunk = 0, f.chunkLength = 8;
        else if (fault == "nosof")
            rig.model->setPictureV2(QByteArray("\xFF\xD8\xFF\xD9", 4));
        QVariant p(QStringLiteral("caller's"));
        QCOMPARE(rig.run(600, p), answer);
        QCOMPARE(rig.model->continuationRequests(), continuations);
        // On -4 or -13 the caller's "caller's" value is cleared, not kept.
        if (answer == -13 || answer == -4)
            QVERIFY(p.isNull());
        // After a -13, the halt on 0x82, the IN endpoint of the second pair, must be cleared.
        if (answer == -13)
            QVERIFY(rig.camera->clearedHalts().contains(0x82));
    }

    void lastChunkBitEndsThePicture()
    {
        Q27Rig rig;
        const QByteArray jpeg = jpegOfSize(600000);
        rig.model->setPictureV2(jpeg);
        // Marking chunk 0 as the last one ends the picture after one chunk, even though 600000
        // bytes were announced. The result is the first kChunkData bytes and still returns 0.
        rig.model->faults().lastBitAtChunk = 0;
        QVariant p;
        QCOMPARE(rig.run(600, p), 0);
        QCOMPARE(rig.model->continuationRequests(), 1);
        QCOMPARE(p.toByteArray(), jpeg.left(SimModelQ27::kChunkData));
        // Field 102 reports the truncated size, not the announced total.
        QCOMPARE(fieldOf(rig, 102), SimModelQ27::kChunkData);
    }

    void versionOnePictureThroughTheQ27()
    {
        Q27Rig rig;
        const QByteArray jpeg = jpegOfSize(150000, QSize(320, 240));
        rig.model->version1().setPicture(jpeg, QSize(320, 240));
        QVariant p = QStringList{"3", "65"};
        QCOMPARE(rig.run(100, p), 0);
        QVERIFY(p.toByteArray() == jpeg);
        QCOMPARE(fieldOf(rig, 106), 320);
        const auto outs = rig.outs();
        QCOMPARE(outs.size(), 1);
        QCOMPARE(outs.first().endpoint, quint8(0x02));
        // The version 1 picture request is a single OUT on endpoint 0x02, and every read comes
        // from 0x82.
        QCOMPARE(outs.first().data.mid(8, 8).toHex(), QByteArray("8e80000041000000")); // code, quality 65
        for (const SimTransfer& t : rig.ins())
            QCOMPARE(t.endpoint, quint8(0x82));

        // Any other parameter: quality 80.
        QVariant none;
        // The log is cleared so that outs().first() below is this run's request.
        rig.camera->clearLog();
        QCOMPARE(rig.run(100, none), 0);
        QCOMPARE(rig.outs().first().data.mid(12, 4).toHex(), QByteArray("50000000"));
        QVERIFY(rig.model->violations().isEmpty());
    }

    void versionOneNoPictureMapping_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("param1");
        QTest::addColumn<int>("answer");
        // With code 0x808E, the value 0xFFFF gives -13 and other values give -4. With code 0, only
        // 4 gives -15. In every row p is cleared.
        QTest::newRow("code, FFFF") << 0x808E << 0xFFFF << -13;
        QTest::newRow("code, other") << 0x808E << 4 << -4;
        QTest::newRow("0, 1") << 0 << 1 << -4;
        QTest::newRow("0, 3") << 0 << 3 << -4;
        QTest::newRow("0, 4") << 0 << 4 << -15;
        QTest::newRow("0, 9") << 0 << 9 << -4;
    }

    void versionOneNoPictureMapping()
    {
        QFETCH(int, code);
        QFETCH(int, param1);
        QFETCH(int, answer);
        Q27Rig rig;
        rig.model->setNoPictureReply(quint16(code), quint32(param1));
        QVariant p(QStringLiteral("caller's"));
        QCOMPARE(rig.run(100, p), answer);
        QVERIFY(p.isNull());
    }

    void streamFrames()
    {
        Q27Rig rig;
        // 70000 bytes is more than 65536, so each frame needs more than one read.
        const QByteArray frame = jpegOfSize(70000, QSize(96, 64)); // more than one 64 KiB read
        rig.model->setStreamFrame(frame, 96);
        // Starting the stream sends one request on the second pair with 10 in parameter 2 and
        // reads nothing.
        QCOMPARE(rig.run(610), 0);
        QCOMPARE(rig.ins().size(), 0);
        const auto start = rig.model->requestsV2();
        QCOMPARE(start.size(), 1);
        QCOMPARE(start.first().pair, 2);
        QCOMPARE(start.first().param(2), 10u);

        for (int i = 0; i < 3; ++i) {
            QVariant p = QVariant::fromValue(static_cast<eKINDRECTID>(7));
            QCOMPARE(rig.run(611, p), 0);
            QVERIFY(p.toByteArray() == frame);
            // rectId becomes 1 whatever value the caller passes in p.
            QCOMPARE(rig.presenter->rectId, 1);
        }
        QCOMPARE(fieldOf(rig, 105), 64);
        QCOMPARE(fieldOf(rig, 102), 70000);
        QCOMPARE(rig.outs().size(), 1); // frames are read without a request

        // A 32-byte command reply where a frame was expected: an empty frame.
        rig.model->queueStreamReply(16);
        QVariant p;
        // The exact debug text is compared, so changing that message breaks this test.
        QTest::ignoreMessage(QtDebugMsg, "not stream data : ather thread rect id");
        QCOMPARE(rig.run(611, p), 0);
        QCOMPARE(p.userType(), int(QMetaType::QByteArray));
        QVERIFY(p.toByteArray().isEmpty());

        // Data that is no JPEG skips the size analysis.
        rig.model->setStreamFrame(QByteArray(100, 'r'), 1);
        QCOMPARE(rig.run(611, p), 0);
        QCOMPARE(fieldOf(rig, 105), 64);
        QCOMPARE(fieldOf(rig, 102), 100);
    }

    void streamFrameFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("bad code") << "code";
        QTest::newRow("L below 16") << "short";
        QTest::newRow("L over 64 MiB") << "huge";
        QTest::newRow("head cut") << "cut";
    }

    void streamFrameFaults()
    {
        QFETCH(QString, fault);
        Q27Rig rig;
        rig.model->setStreamFrame(jpegOfSize(2000), 64);
        QCOMPARE(rig.run(610), 0);
        if (fault == "code")
            rig.model->faults().badFrameCode = true;
        else if (fault == "short")
            rig.model->faults().frameLength = 15;
        else if (fault == "huge")
            rig.model->faults().frameLength = 64 * 1024 * 1024 + 17;
        else
            rig.model->setFrameTransferSize(20);
        // Each stream fault fails with -13 and clears the caller's value.
        QVariant p(QStringLiteral("caller's"));
        QCOMPARE(rig.run(611, p), -13);
        QVERIFY(p.isNull());
    }

    void streamStop()
    {
        Q27Rig rig;
        rig.model->setStreamFrame(jpegOfSize(3000), 64);
        QCOMPARE(rig.run(610), 0);
        QVariant p;
        QCOMPARE(rig.run(611, p), 0);
        const quint32 id = rig.presenter->transferId;
        QVERIFY(id != 0);
        // Three frames are still in flight at the stop, and they are read and dropped before the
        // acknowledgement.
        rig.model->setFramesInFlightAtStop(3);
        rig.camera->clearLog();
        QCOMPARE(rig.run(612), 0);
        QCOMPARE(rig.ins().size(), 4); // three frames dropped, then the acknowledgement
        const auto outs = rig.outs();
        QCOMPARE(outs.size(), 1);
        QCOMPARE(outs.first().endpoint, quint8(0x02));
        // The stop request goes out once on 0x02 and carries the stream's transfer id in
        // little-endian form at offset 8.
        QCOMPARE(outs.first().data.left(4).toHex(), QByteArray("18000b4a"));
        QCOMPARE(qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(outs.first().data.constData()) + 8), id);
        QVERIFY(!rig.model->isStreaming());
        QVERIFY2(rig.model->violations().isEmpty(), qPrintable(rig.model->violations().join("; ")));
    }

    void streamStopWaitsPastOtherReplies()
    {
        Q27Rig rig;
        rig.model->setStreamFrame(jpegOfSize(3000), 64);
        QCOMPARE(rig.run(610), 0);
        rig.model->setFramesInFlightAtStop(0);
        // Another reply sits before the acknowledgement, and the stop reads past it: two reads in
        // all.
        rig.model->queueStreamReply(48); // a 32-byte transfer answering 64: not the acknowledgement
        QCOMPARE(rig.run(612), 0);
        QCOMPARE(rig.ins().size(), 2);
    }

    void streamStopBounded_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("frames never end") << "never";
        QTest::newRow("silence") << "silent";
        QTest::newRow("unplugged during the stop") << "unplug";
        QTest::newRow("stop request fails") << "write";
    }

    void streamStopBounded()
    {
        QFETCH(QString, fault);
        Q27Rig rig;
        rig.model->setStreamFrame(jpegOfSize(3000), 64);
        QCOMPARE(rig.run(610), 0);
        if (fault == "never")
            rig.model->faults().neverAck = true;
        else if (fault == "silent")
            rig.model->faults().silentAfterStop = true;
        else if (fault == "unplug")
            rig.camera->unplugAtTransfer(rig.camera->nextTransferNumber() + 2);
        else
            rig.camera->stall(0x02);
        // The wall-clock limit checks that each fault ends the stop within 5 s.
        QElapsedTimer wall;
        wall.start();
        QCOMPARE(rig.run(612), -9);
        QVERIFY(wall.elapsed() < 5000);
        if (fault == "never")
            QCOMPARE(rig.ins().size(), ClPresenterQ27::kStopMaxReads);
        if (fault == "write")
            QCOMPARE(rig.ins().size(), 0);
        QVERIFY(rig.ins().size() <= ClPresenterQ27::kStopMaxReads);
    }
};

// The test runs with no GUI application, and the moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_GUILESS_MAIN(TstQ27Picture)
#include "tst_q27picture.moc"
