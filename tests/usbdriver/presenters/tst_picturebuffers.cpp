// Presenters put pictures together in buffers kept from picture to picture: a picture a consumer keeps never
// changes, whatever comes after it (bigger, smaller, or a picture that fails half-way), and a buffer nobody
// holds any more is written again instead of a new one.
#include "ClJpegHeader.h"
#include "ClPictureBuffers.h"
#include "PresenterRig.h"
#include "Q27Rig.h"
#include "SimJpeg.h"
#include "SimModelV1.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {
constexpr int kQ3zx = 0x09A10015;
constexpr int kQ3t = 0x09A1000E;

// A JPEG of exactly `size` bytes: a real picture followed by filler (which `seed` varies) after its end.
QByteArray jpegOfSize(int size, int seed, const QSize& frame = QSize(64, 48))
{
    QByteArray jpeg = SimJpeg::encode(SimJpeg::testImage(frame, static_cast<quint32>(seed)), 80);
    const int picture = jpeg.size();
    jpeg.resize(qMax(size, picture));
    for (int i = picture; i < jpeg.size(); ++i)
        jpeg[i] = char(i * 7 + seed * 13);
    return jpeg;
}

QByteArray deepCopy(const QByteArray& bytes)
{
    return QByteArray(bytes.constData(), bytes.size());
}

// One way of taking pictures from a simulated camera: what the camera is given, what the presenter hands out
// for it, and a fault that makes the next picture fail after part of it has arrived.
class PictureSource
{
public:
    virtual ~PictureSource() = default;
    virtual void setPicture(const QByteArray& jpeg) = 0;
    virtual QByteArray expected(const QByteArray& jpeg) const { return jpeg; }
    virtual int take(QVariant& picture) = 0;
    // The transfer of the next picture (0: its first) that fails; the camera's queues are emptied afterwards.
    virtual int failingTransfer() const = 0;
    virtual SimCamera& camera() = 0;
};

class VersionOneSource : public PictureSource
{
public:
    explicit VersionOneSource(int key) : rig(key) {}
    void setPicture(const QByteArray& jpeg) override { rig.model->setPicture(jpeg, kAnnounced); }
    QByteArray expected(const QByteArray& jpeg) const override
    {
        if ((rig.presenter->getProductId() & 0xFFFF) == (kQ3zx & 0xFFFF))
            return jpeg;
        // The headerless cameras: the fixed header, the scan data, the announced size written in.
        QByteArray whole = ClJpegHeader::withHeader(SimJpeg::scanData(jpeg));
        ClJpegHeader::writeSize(whole, kAnnounced);
        return whole;
    }
    int take(QVariant& picture) override { return rig.presenter->CommandPresenter(100, picture); }
    int failingTransfer() const override { return 3; } // request, reply, a first data transfer, then this
    SimCamera& camera() override { return *rig.camera; }

private:
    static constexpr QSize kAnnounced{64, 48};
    PresenterRig rig;
};

class Q27Source : public PictureSource
{
public:
    explicit Q27Source(int number) : number(number)
    {
        if (number == 611)
            rig.run(610);
    }
    void setPicture(const QByteArray& jpeg) override
    {
        if (number == 100)
            rig.model->version1().setPicture(jpeg, QSize(64, 48));
        else if (number == 600)
            rig.model->setPictureV2(jpeg);
        else
            rig.model->setStreamFrame(jpeg, 64);
    }
    int take(QVariant& picture) override { return rig.run(number, picture); }
    int failingTransfer() const override
    {
        // Version 2 chunks: request, reply, then per chunk a continuation and the chunk. Stream frames: the
        // frame's first transfer, then this.
        return number == 100 ? 3 : (number == 600 ? 5 : 1);
    }
    SimCamera& camera() override { return *rig.camera; }

private:
    int number;
    Q27Rig rig;
};

std::unique_ptr<PictureSource> makeSource(const QString& name)
{
    if (name == "q3zx")
        return std::make_unique<VersionOneSource>(kQ3zx);
    if (name == "q3t")
        return std::make_unique<VersionOneSource>(kQ3t);
    if (name == "q27 version 1")
        return std::make_unique<Q27Source>(100);
    if (name == "q27 version 2")
        return std::make_unique<Q27Source>(600);
    return std::make_unique<Q27Source>(611);
}
} // namespace

class TstPictureBuffers : public QObject
{
    Q_OBJECT
private slots:
    void bufferIsWrittenAgainOnlyOnceLetGo()
    {
        ClPictureBuffers buffers;
        QByteArray first = buffers.take(1000);
        QVERIFY(first.isEmpty());
        QVERIFY(first.capacity() >= 1000);
        first.append(QByteArray(1000, 'a'));
        buffers.keep(first);
        const char* storage = first.constData();

        // Held by a consumer: a new buffer, the held one untouched.
        QByteArray second = buffers.take(1000);
        QVERIFY(second.constData() != storage);
        second.append(QByteArray(1000, 'b'));
        buffers.keep(second);
        QCOMPARE(first, QByteArray(1000, 'a'));

        // Let go: its room is used again, emptied.
        first = QByteArray();
        QByteArray third = buffers.take(500);
        QCOMPARE(third.constData(), storage);
        QVERIFY(third.isEmpty());
        third.append(QByteArray(500, 'c'));
        QCOMPARE(second, QByteArray(1000, 'b'));

        // A buffer too small for what comes is replaced by a bigger one.
        buffers.keep(third);
        third = QByteArray();
        second = QByteArray();
        QByteArray big = buffers.take(1 << 20);
        QVERIFY(big.capacity() >= 1 << 20);

        // One above the limit is let go rather than kept.
        QByteArray huge = buffers.take(ClPictureBuffers::kKeepLimit + 1);
        const char* hugeStorage = huge.constData();
        buffers.keep(huge);
        huge = QByteArray();
        QVERIFY(buffers.take(10).constData() != hugeStorage);
    }

    void onlyHolder()
    {
        QByteArray bytes(10, 'x');
        QVERIFY(ClPictureBuffers::isOnlyHolder(bytes));
        {
            const QVariant holder(bytes);
            QVERIFY(!ClPictureBuffers::isOnlyHolder(bytes));
        }
        QVERIFY(ClPictureBuffers::isOnlyHolder(bytes));
        QVERIFY(!ClPictureBuffers::isOnlyHolder(QByteArray())); // the shared empty array
    }

    void keptPicturesNeverChange_data()
    {
        QTest::addColumn<QString>("source");
        for (const char* name : {"q3zx", "q3t", "q27 version 1", "q27 version 2", "q27 stream"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void keptPicturesNeverChange()
    {
        QFETCH(QString, source);
        std::unique_ptr<PictureSource> camera = makeSource(source);
        auto take = [&](const QByteArray& jpeg, QByteArray* picture) {
            camera->setPicture(jpeg);
            QVariant v;
            const int rc = camera->take(v);
            *picture = v.toByteArray();
            return rc == 0 && *picture == camera->expected(jpeg);
        };
        // Bigger than a version 2 chunk, so that every path reads several transfers.
        const QByteArray a = jpegOfSize(300000, 1);
        const QByteArray b = jpegOfSize(420000, 2);
        const QByteArray c = jpegOfSize(270000, 3);
        const QByteArray d = jpegOfSize(290000, 4);
        QByteArray keptA, keptB, picture;
        QVERIFY(take(a, &keptA));
        const QByteArray copyA = deepCopy(keptA);
        QVERIFY(take(b, &keptB)); // bigger
        const QByteArray copyB = deepCopy(keptB);
        QVERIFY(take(c, &picture)); // smaller
        QCOMPARE(keptA, copyA);

        // A picture that fails after part of it has arrived.
        camera->setPicture(d);
        SimCamera& sim = camera->camera();
        sim.injectFault(sim.nextTransferNumber() + camera->failingTransfer(), UsbStatus::Error);
        QVariant failed;
        QVERIFY(camera->take(failed) < 0);
        QVERIFY(failed.toByteArray().isEmpty());
        sim.clearQueues();
        QCOMPARE(keptA, copyA);
        QCOMPARE(keptB, copyB);

        // The next picture is whole, with nothing of the failed one in it.
        QVERIFY(take(c, &picture));
        QCOMPARE(keptA, copyA);
        QCOMPARE(keptB, copyB);

        // Once let go, a buffer is used again: a small picture lands in the room of a big one.
        keptA = QByteArray();
        keptB = QByteArray();
        picture = QByteArray();
        QVERIFY(take(jpegOfSize(5000, 5), &picture));
        QVERIFY2(picture.capacity() >= 270000, qPrintable(QString::number(picture.capacity())));
    }
};

QTEST_MAIN(TstPictureBuffers)
#include "tst_picturebuffers.moc"
