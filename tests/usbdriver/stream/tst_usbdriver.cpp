// The driver front end, its per-camera controllers and the frame pump threads, driven end to end by the
// simulated vendor-USB cameras.
#include "ClDeviceInfo.h"
#include "ClImDrvCtrl.h"
#include "ClPresenterQ3t.h"
#include "ClPresenterQ3zx.h"
#include "ClSendFileThread.h"
#include "ClSourceImageThread.h"
#include "ClUsbDriver.h"
#include "ScriptedSimModel.h"
#include "SimJpeg.h"
#include "SimModelQ27.h"
#include "SimUsbBus.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <climits>
#include <memory>
#include <thread>

namespace {

// Each key holds 0x09A1 in its high 16 bits and the product id in its low 16 bits, so attach(0x15)
// is the camera behind kQ3zx and attach(0x0E) the one behind kQ3t.
constexpr int kQ3zx = 0x09A10015;
constexpr int kQ3t = 0x09A1000E;

// A Q-3zx whose camera reports its retry failures as empty replies, as some models do.
class RetryFailPresenter : public ClPresenterQ3zx
{
public:
    using ClPresenterQ3zx::ClPresenterQ3zx;
    int CommandPresenter(int number, QVariant& parameter) override
    {
        const int result = ClPresenterQ3zx::CommandPresenter(number, parameter);
        // Only a Picture command answered NoPicture is turned into RetriesExhausted, so every
        // empty answer of the scripted camera reaches the stream as a retry failure.
        return number == CameraCmd::Picture && result == UsbResult::NoPicture ? UsbResult::RetriesExhausted : result;
    }
};

// A Q-3zx that takes files the way the upload commands expect: chunks through 702, then answers polls with 0
// until the file has been taken (1). Chunks and polls are recorded; a chunk may be refused.
class FileTakingPresenter : public ClPresenterQ3zx
{
public:
    using ClPresenterQ3zx::ClPresenterQ3zx;
    int CommandPresenter(int number, QVariant& parameter) override
    {
        // Only command 702 is taken over; all others go to the real presenter.
        if (number != 702)
            return ClPresenterQ3zx::CommandPresenter(number, parameter);
        const QByteArray chunk = parameter.toByteArray();
        // An empty parameter is a poll. With pollsUntilDone at 3, polls 1 and 2 return 0 and poll
        // 3 returns 1; the upload thread writes polls while the test thread reads it, hence the
        // atomic.
        if (chunk.isEmpty())
            return ++polls >= pollsUntilDone ? 1 : 0;
        chunks << chunk.size();
        // refuseChunk is a 1-based index checked after the append, so 0 never matches and 1
        // refuses the first chunk.
        return chunks.size() == refuseChunk ? UsbResult::CommandFailed : 0;
    }
    QList<int> chunks;
    std::atomic<int> polls{0};
    int refuseChunk = 0;
    std::atomic<int> pollsUntilDone{3};
};

// A Q-3t as a presenter factory makes it, told apart from the model table's.
class FactoryQ3t : public ClPresenterQ3t
{
public:
    using ClPresenterQ3t::ClPresenterQ3t;
};

// findChildren searches the owner's whole subtree, so threads of controllers under the driver
// count too; only running ones are counted.
int runningThreads(QObject* owner)
{
    int count = 0;
    for (QThread* t : owner->findChildren<QThread*>()) {
        if (t->isRunning())
            ++count;
    }
    return count;
}

// A JPEG of exactly `size` bytes: a real picture followed by filler (which `seed` varies) after its end.
QByteArray jpegOfSize(int size, int seed)
{
    QByteArray jpeg = SimJpeg::encode(SimJpeg::testImage(QSize(64, 48), static_cast<quint32>(seed)), 80);
    const int picture = jpeg.size();
    // qMax keeps the whole encoded picture when size is below its length; otherwise filler brings
    // the array up to exactly size.
    jpeg.resize(qMax(size, picture));
    for (int i = picture; i < jpeg.size(); ++i)
        jpeg[i] = char(i * 7 + seed * 13);
    return jpeg;
}

// A Q-3zx that sends the pictures of a list in turn, one per picture request.
class TurnTakingModel : public SimModelV1
{
public:
    explicit TurnTakingModel(const QList<QByteArray>& list) : SimModelV1(PictureKind::WholeJpeg), pictures(list) {}
    void onOutTransfer(SimCamera& camera, quint8 endpoint, const QByteArray& data) override
    {
        // A 32-byte OUT transfer whose code at bytes 8-9 is the picture code is a picture request.
        // The next picture is set before the base class handles the request, so the reply carries
        // it.
        if (data.size() == 32
            && qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(data.constData()) + 8) == kPictureCode)
            setPicture(pictures.at(turn++ % pictures.size()), QSize(64, 48));
        SimModelV1::onOutTransfer(camera, endpoint, data);
    }

private:
    const QList<QByteArray> pictures;
    int turn = 0; // the source thread's own
};

} // namespace

class TestUsbDriver : public QObject
{
    Q_OBJECT

private:
    // cleanup resets the driver before the bus, so controllers give up their handles while the bus
    // still exists.
    std::unique_ptr<SimUsbBus> bus;
    std::unique_ptr<ClUsbDriver> driver;

    // The returned model is owned by its camera, which the bus keeps, so the pointer stays usable
    // until cleanup resets the bus.
    ScriptedSimModel* attach(quint16 productId, std::shared_ptr<SimCamera>* camera = nullptr)
    {
        ScriptedSimModel* model = nullptr;
        auto cam = ScriptedSimModel::make(productId, &model);
        bus->attach(cam);
        if (camera)
            *camera = cam;
        return model;
    }

private slots:
    // A fresh bus and driver for each test, so no camera, controller or stream carries over from
    // one test to the next.
    void init()
    {
        bus = std::make_unique<SimUsbBus>();
        driver = std::make_unique<ClUsbDriver>();
        driver->setUsbBackend(bus.get());
        QCOMPARE(driver->initialize(), 0);
    }

    void cleanup()
    {
        driver.reset();
        bus.reset();
    }

    void enumeration_data()
    {
        QTest::addColumn<QList<int>>("products");
        QTest::addColumn<int>("expected");
        // -6 means no listed camera is on the bus; an unlisted product alone gives the same.
        QTest::newRow("none") << QList<int>{} << -6;
        QTest::newRow("unlisted product only") << QList<int>{0x99} << -6;
        QTest::newRow("unlisted first") << QList<int>{0x99, 0x15} << kQ3zx;
        QTest::newRow("first listed wins") << QList<int>{0x0E, 0x15} << kQ3t;
        // 0x19 is attached before 0x08, so its key wins even though 0x08 comes first in
        // supportedKeys.
        QTest::newRow("order of bus, not of table") << QList<int>{0x19, 0x08} << 0x09A10019;
    }
    void enumeration()
    {
        QFETCH(QList<int>, products);
        QFETCH(int, expected);
        for (int p : products)
            attach(static_cast<quint16>(p));
        QCOMPARE(driver->checkDeviceAll(), expected);
        QCOMPARE(driver->supportedKeys(),
                 (QList<int>{0x09A10008, 0x09A1000E, 0x09A10012, 0x09A10013, 0x09A1000F, 0x09A10015, 0x09A10019,
                             0x09A1001B, 0x09A1001D}));
        // A driver never initialised answers -2 rather than searching.
        ClUsbDriver fresh;
        QCOMPARE(fresh.checkDeviceAll(), -2);
    }

    void openReusesController()
    {
        QSignalSpy opened(driver.get(), SIGNAL(sigOpenDevice(qint32)));
        // No camera yet: the open fails, twice, on one controller.
        QCOMPARE(driver->openDevice(kQ3zx), -1);
        ClImDrvCtrl* first = driver->controller(kQ3zx);
        QVERIFY(first);
        QCOMPARE(driver->openDevice(kQ3zx), -1);
        QCOMPARE(driver->controller(kQ3zx), first);
        // Two failed opens leave a single device object under the driver.
        QCOMPARE(driver->findChildren<ClDeviceInfo*>().size(), 1);
        attach(0x15);
        QCOMPARE(driver->openDevice(kQ3zx), 0);
        QCOMPARE(driver->controller(kQ3zx), first);
        QCOMPARE(opened.count(), 1);
        // -3: the camera is already open.
        QCOMPARE(driver->openDevice(kQ3zx), -3);
        // A supported key without presenter.
        QCOMPARE(driver->openDevice(0x09A1001B), -1);
        QCOMPARE(driver->controller(0x09A1001B)->presenter(), nullptr);
        QVariant any;
        QCOMPARE(driver->controller(0x09A1001B)->CommandPresenter(CameraCmd::Nop, any), -1);
        QVariantList open;
        driver->slotGetPresenterList(open);
        // Only the key that opened appears in the list, not the one whose open failed.
        QCOMPARE(open, QVariantList{kQ3zx});
    }

    void failuresAreReported()
    {
        ClUsbDriver uninitialised;
        QCOMPARE(uninitialised.execCameraControl(kQ3zx, CameraCmd::AutoFocus), -2);
        QVERIFY(!uninitialised.isOpened(0));
        QCOMPARE(driver->execCameraControl(kQ3zx, CameraCmd::AutoFocus), -1); // no camera: open fails
        // The camera has no picture, yet autofocus succeeds, since the command does not depend on
        // a picture.
        attach(0x15)->hasPicture = false;
        QCOMPARE(driver->execCameraControl(kQ3zx, CameraCmd::AutoFocus), 0);

        QSignalSpy fatal(driver.get(), SIGNAL(sigErrorFatal(qint32)));
        QSignalSpy zero(driver.get(), SIGNAL(sigZeroCapture(qint32)));
        qint32 status = 1;
        QVariant param(80);
        // A stream kind of 2 is answered with -10, both in status and in exactly one
        // sigErrorFatal.
        driver->slotCapture(kQ3zx, static_cast<eKINDSTREAM>(2), status, param, KIND_RECT_ID_1);
        QCOMPARE(fatal.count(), 1);
        QCOMPARE(fatal.at(0).at(0).toInt(), -10);
        QCOMPARE(status, -10);
        // A camera with no picture gives -4 and a sigZeroCapture.
        driver->slotCapture(kQ3zx, KIND_STREAM_RAW, status, param, KIND_RECT_ID_1);
        QCOMPARE(zero.count(), 1);
        QCOMPARE(status, -4);

        QCOMPARE(driver->slotSetCurrentResolution(kQ3zx, QStringLiteral("1920x1080")), -1);
        QVariant info;
        QCOMPARE(driver->slotSendImgFileInfoV2(kQ3zx, 0, info), -7);
        QCOMPARE(driver->slotUploadFileV2(kQ3zx, 0, info), -9);
        QCOMPARE(driver->startStream(kQ3zx, static_cast<eKINDSTREAM>(2), 15, 80), -9);
        // None of the refused calls above left a thread running.
        QCOMPARE(runningThreads(driver.get()), 0);
    }

    void rateAndQualityClamped_data()
    {
        QTest::addColumn<int>("frate");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("expectedRate");
        QTest::addColumn<int>("expectedQuality");
        // Zero, and values past the top, give 30 and 80; they do not become 30 and 100.
        QTest::newRow("zero") << 0 << 0 << 30 << 80;
        QTest::newRow("above") << 31 << 101 << 30 << 80;
        QTest::newRow("in range") << 15 << 80 << 15 << 80;
        QTest::newRow("edges") << 1 << 100 << 1 << 100;
    }
    void rateAndQualityClamped()
    {
        QFETCH(int, frate);
        QFETCH(int, quality);
        attach(0x15);
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, frate, quality), 0);
        qint32 rate = 0;
        qint32 q = 0;
        driver->slotGetFRate(kQ3zx, KIND_STREAM_RAW, rate);
        driver->slotGetQuality(kQ3zx, KIND_STREAM_RAW, q);
        QTEST(int(rate), "expectedRate");
        QTEST(int(q), "expectedQuality");
        driver->slotSetFRate(kQ3zx, KIND_STREAM_RAW, 93);
        driver->slotGetFRate(kQ3zx, KIND_STREAM_RAW, rate);
        // Set through the slot, 93 reads back as 92, not the 30 a startStream would give.
        QCOMPARE(rate, 92);
    }

    void captureReusesStreamPicture()
    {
        ScriptedSimModel* model = attach(0x15);
        QSignalSpy frames(driver.get(), SIGNAL(sigJpegImage(qint32, qint32, QByteArray)));
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_JPEG, 1, 50), 0);
        // Waiting for a first frame makes sure the stream holds a picture before capturing.
        QVERIFY(frames.wait(3000));
        const int requests = model->pictureRequests;
        eKINDRECTID area = static_cast<eKINDRECTID>(0);
        driver->slotGetRectId(kQ3zx, area);
        QByteArray out;
        // Quality 50 matches the running stream's, so the capture returns the stream's last
        // picture and the request count at 866 stays the same.
        QCOMPARE(driver->captureJpeg(kQ3zx, out, KIND_STREAM_JPEG, QVariant(50), area), 0);
        QCOMPARE(out, model->good);
        QCOMPARE(int(model->pictureRequests), requests); // the stream's picture, no new request
        // Another quality ("abc" means 80) is a new picture request.
        QCOMPARE(driver->captureJpeg(kQ3zx, out, KIND_STREAM_JPEG, QVariant(QStringLiteral("abc")), area), 0);
        QCOMPARE(out, model->good);
        QVERIFY(model->pictureRequests > requests);
        QImage image;
        // A raw capture hands back the decoded picture at the simulated camera's size, with 150
        // given as the quality.
        QCOMPARE(driver->captureRaw(kQ3zx, image, KIND_STREAM_JPEG, QVariant(150), area), 0);
        QCOMPARE(image.size(), model->size);
    }

    void q27StreamsThroughItsOwnPresenter()
    {
        constexpr int kQ27 = 0x09A1001D;
        SimModelQ27* q27 = nullptr;
        bus->attach(SimModelQ27::make(&q27));
        const QSize size(320, 240);
        // The picture is set on the Q27's version-1 part.
        q27->version1().setPicture(SimJpeg::encode(SimJpeg::testImage(size), 80), size);
        QCOMPARE(driver->openDevice(kQ27), 0);
        // The key alone selects the Q27 presenter class, with no factory set.
        QCOMPARE(driver->controller(kQ27)->presenter()->metaObject()->className(), "ClPresenterQ27");
        QSignalSpy frames(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        QCOMPARE(driver->startStream(kQ27, KIND_STREAM_RAW, 30, 80), 0);
        QVERIFY(frames.wait(3000));
        QCOMPARE(frames.last().at(0).toInt(), kQ27);
        QCOMPARE(frames.last().at(2).value<QImage>().size(), size);
        QCOMPARE(driver->stopStream(kQ27, KIND_STREAM_RAW), 0);
        // The simulated Q27 recorded no violations during the whole stream.
        QVERIFY(q27->violations().isEmpty());
    }

    void zeroImageAcrossCameras()
    {
        ScriptedSimModel* zx = attach(0x15);
        ScriptedSimModel* t = attach(0x0E);
        zx->hasPicture = false;
        t->hasPicture = false;
        QSignalSpy starts(driver.get(), SIGNAL(sigStartZeroImage(qint32, eKINDSTREAM)));
        QSignalSpy ends(driver.get(), SIGNAL(sigEndZeroImage(qint32, eKINDSTREAM)));
        QSignalSpy frames(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        QVERIFY(starts.wait(3000));
        QCOMPARE(starts.at(0).at(0).toInt(), kQ3zx);
        QCOMPARE(driver->startStream(kQ3t, KIND_STREAM_RAW, 30, 80), 0);
        // The Q-3t stream is known to be running without a picture once it has answered empty; the
        // 100 ms wait at 908 gives any start notice time to arrive before counting.
        QTRY_VERIFY(t->emptyAnswers > 0);
        QTest::qWait(100);
        QCOMPARE(starts.count(), 1); // one flag for the whole driver: the second camera's start is swallowed
        QCOMPARE(frames.count(), 0);
        t->hasPicture = true;
        QVERIFY(ends.wait(3000));
        // The end notice carries the Q-3t's key, though the start notice carried the Q-3zx's,
        // because one flag covers the whole driver.
        QCOMPARE(ends.at(0).at(0).toInt(), kQ3t);
        QTRY_VERIFY(!frames.isEmpty());
        QCOMPARE(frames.last().at(0).toInt(), kQ3t);
        QCOMPARE(frames.last().at(2).value<QImage>().size(), t->size);
    }

    void zeroImageEndsWithItsStream()
    {
        ScriptedSimModel* zx = attach(0x15);
        zx->hasPicture = false;
        QSignalSpy starts(driver.get(), SIGNAL(sigStartZeroImage(qint32, eKINDSTREAM)));
        QSignalSpy ends(driver.get(), SIGNAL(sigEndZeroImage(qint32, eKINDSTREAM)));
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        QVERIFY(starts.wait(3000));
        // Stopped while the camera has no picture: the pump's closing end notice still reaches the driver, so
        // the next stream's start is not swallowed.
        QCOMPARE(driver->stopStream(kQ3zx, KIND_STREAM_RAW), 0);
        // stopStream returns before the end notice is delivered, so it is awaited with a generous
        // timeout.
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_JPEG, 30, 80), 0);
        // The earlier end cleared the flag, so this second start notice is not swallowed.
        QTRY_COMPARE_WITH_TIMEOUT(starts.count(), 2, 20000);
    }

    // The pump reuses picture buffers: a consumer that keeps each JPEG until the next one comes never sees it
    // change, with the decoding consumer running beside it.
    void keptStreamPicturesNeverChange()
    {
        // Four sizes, both growing and shrinking between turns, so a reused buffer must change
        // size from frame to frame.
        const QList<QByteArray> pictures{jpegOfSize(150000, 1), jpegOfSize(70000, 2), jpegOfSize(200000, 3),
                                         jpegOfSize(100000, 4)};
        auto camera = std::make_shared<SimCamera>(SimModelV1::twoPairDescriptor(0x15),
                                                  std::make_unique<TurnTakingModel>(pictures));
        bus->attach(camera);
        QByteArray kept, copy;
        int frames = 0;
        int changed = 0;
        int unknown = 0;
        // kept shares the emitted array's data, while copy is a deep copy made from the raw
        // pointer; if the pump later wrote into data still held, kept would differ from copy at
        // the next frame.
        connect(driver.get(), &ClUsbDriver::sigJpegImage, this, [&](qint32, qint32, const QByteArray& jpeg) {
            if (!kept.isNull() && kept != copy)
                ++changed;
            // Every emitted JPEG must match a whole picture from the list.
            if (!pictures.contains(jpeg))
                ++unknown;
            kept = jpeg;
            copy = QByteArray(jpeg.constData(), jpeg.size());
            ++frames;
        });
        QSignalSpy raw(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        // The raw stream starts first, so the decoding consumer runs beside the JPEG consumer the
        // whole time.
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_JPEG, 30, 80), 0);
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 20, 10000);
        QCOMPARE(driver->stopStream(kQ3zx, KIND_STREAM_JPEG), 0);
        QCOMPARE(driver->stopStream(kQ3zx, KIND_STREAM_RAW), 0);
        // Disconnecting keeps any later emission away from the lambda, whose captured locals end
        // with this test.
        disconnect(driver.get(), &ClUsbDriver::sigJpegImage, this, nullptr);
        QCOMPARE(kept, copy);
        QCOMPARE(changed, 0);
        QCOMPARE(unknown, 0);
        QVERIFY(!raw.isEmpty());
    }

    void bothKindsShareOneSource()
    {
        attach(0x15);
        QSignalSpy raw(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        QSignalSpy jpeg(driver.get(), SIGNAL(sigJpegImage(qint32, qint32, QByteArray)));
        QSignalSpy ended(driver.get(), SIGNAL(sigTerminate(qint32, eKINDSTREAM)));
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_JPEG, 30, 80), 0);
        // A start for a kind already streaming returns 0 and starts no thread, as the counts at
        // 980 and 981 show.
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_JPEG, 30, 80), 0); // running: nothing changes
        ClImDrvCtrl* ctrl = driver->controller(kQ3zx);
        QCOMPARE(ctrl->findChildren<ClSourceImageThread*>().size(), 1);
        // Three running threads: one source shared by both kinds and one pump per kind.
        QCOMPARE(runningThreads(ctrl), 3);
        QVERIFY(raw.wait(3000));
        QTRY_VERIFY(!jpeg.isEmpty());
        QCOMPARE(driver->stopStream(kQ3zx, KIND_STREAM_RAW), 0);
        QVERIFY(!driver->isStreaming(kQ3zx, KIND_STREAM_RAW));
        QVERIFY(driver->isStreaming(kQ3zx, KIND_STREAM_JPEG));
        // Stopping one kind leaves the source and the other kind's pump running.
        QCOMPARE(runningThreads(ctrl), 2);
        jpeg.clear();
        QVERIFY(jpeg.wait(3000));
        QCOMPARE(driver->stopStream(kQ3zx, KIND_STREAM_JPEG), 0);
        // Stopping the last kind stops the source as well.
        QCOMPARE(runningThreads(ctrl), 0);
        // One sigTerminate for each stopped kind.
        QTRY_COMPARE(ended.count(), 2);
        QCOMPARE(driver->stopStream(kQ3zx, KIND_STREAM_JPEG), 0); // not streaming: 0 at once
    }

    void areaChangeReachesPump()
    {
        ScriptedSimModel* model = attach(0x15);
        QSignalSpy raw(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        QVERIFY(raw.wait(3000));
        driver->slotSetRectId(kQ3zx, KIND_RECT_ID_3);
        const int after = model->pictureRequests;
        // More than one new request is required, so at least one is made after the change reached
        // the pump; a request already in flight may carry the old area.
        QTRY_VERIFY(model->pictureRequests > after + 1);
        // lastArea is read from bytes 12-15 of the latest picture request.
        QCOMPARE(int(model->lastArea), 3);
    }

    void retryFailuresEndStreamAt151()
    {
        // The factory is set before the first open, so the controller creates a
        // RetryFailPresenter.
        driver->setPresenterFactory([](int key, QObject* parent) { return new RetryFailPresenter(key, parent); });
        ScriptedSimModel* model = attach(0x15);
        // Every tenth request brings a picture; the failures in between add up over the whole stream.
        model->script = [](int n) {
            // Nine of every ten requests come back empty. Empties up to request n are n − n/10:
            // request 167 gives 167 − 16 = 151, so the failure comes at the 167th request, with 16
            // pictures between.
            return n % 10 == 0 ? ScriptedSimModel::Answer::Picture : ScriptedSimModel::Answer::NoPicture;
        };
        QSignalSpy fail(driver.get(), SIGNAL(sigGetStreamFail(qint32, eKINDSTREAM)));
        QSignalSpy ended(driver.get(), SIGNAL(sigTerminate(qint32, eKINDSTREAM)));
        QSignalSpy raw(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        QVERIFY(fail.wait(10000));
        QCOMPARE(fail.count(), 1);
        QCOMPARE(fail.at(0).at(1).value<eKINDSTREAM>(), KIND_STREAM_RAW);
        // Exactly 151 empty answers: no picture request follows the one that ends the stream.
        QCOMPARE(int(model->emptyAnswers), 151);
        QVERIFY(model->pictureRequests > 151); // good pictures came between
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);
        ClImDrvCtrl* ctrl = driver->controller(kQ3zx);
        QTRY_COMPARE_WITH_TIMEOUT(runningThreads(ctrl), 0, 30000);
        QVERIFY(!driver->isStreaming(kQ3zx, KIND_STREAM_RAW));
        // The ended stream counts as absent: a new start streams again.
        model->script = nullptr;
        raw.clear();
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        QVERIFY(raw.wait(3000));
    }

    void brokenPictureSkipped()
    {
        ScriptedSimModel* model = attach(0x15);
        model->script = [](int n) {
            // The first three requests get JPEGs with a sound header but no picture data; the
            // stream skips them and the fourth brings the awaited frame.
            return n <= 3 ? ScriptedSimModel::Answer::Broken : ScriptedSimModel::Answer::Picture;
        };
        QSignalSpy raw(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        QVERIFY(raw.wait(3000));
        QVERIFY(driver->isStreaming(kQ3zx, KIND_STREAM_RAW));
        QCOMPARE(driver->stopStream(kQ3zx, KIND_STREAM_RAW), 0);
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        // Stopping and starting again after the skipped pictures still streams.
        QVERIFY(driver->isStreaming(kQ3zx, KIND_STREAM_RAW));
    }

    void stopIsPromptAndOrdered()
    {
        attach(0x15);
        QSignalSpy raw(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        QSignalSpy ended(driver.get(), SIGNAL(sigTerminate(qint32, eKINDSTREAM)));
        // One frame per second: the pump sleeps nearly all the time, and a stop must wake it. Stopped just
        // after a frame, the pump would otherwise sleep out most of its second each time.
        constexpr int kStops = 3;
        // At one frame per second, the period is 1000 ms.
        constexpr qint64 kPeriodMs = 1000;
        qint64 stopping = 0;
        for (int i = 0; i < kStops; ++i) {
            raw.clear();
            ended.clear();
            QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 1, 80), 0);
            QVERIFY(raw.wait(30000));
            QElapsedTimer clock;
            clock.start();
            // Only the stopStream call itself is timed.
            QCOMPARE(driver->stopStream(kQ3zx, KIND_STREAM_RAW), 0);
            stopping += clock.elapsed();
            // No thread is running once stopStream has returned.
            QCOMPARE(runningThreads(driver->controller(kQ3zx)), 0);
            QTRY_COMPARE(ended.count(), 1);
            // The threads are joined: whatever they sent is queued already, and nothing follows.
            const int seen = raw.count();
            // Delivering the posted events adds no frame, so nothing was queued after the threads
            // ended.
            QCoreApplication::sendPostedEvents();
            QCOMPARE(raw.count(), seen);
        }
        // Three stops must together take under 1500 ms, half a period each on average.
        QVERIFY2(stopping < kStops * kPeriodMs / 2, qPrintable(QString::number(stopping)));
    }

    void restartAfterStop()
    {
        ScriptedSimModel* model = attach(0x15);
        QSignalSpy raw(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        for (int round = 0; round < 3; ++round) {
            raw.clear();
            QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
            // The message names the round and the request count, so a round without a frame can be
            // told apart.
            QVERIFY2(raw.wait(3000),
                     qPrintable(QStringLiteral("round %1, %2 requests").arg(round).arg(int(model->pictureRequests))));
            QCOMPARE(driver->stopStream(kQ3zx, KIND_STREAM_RAW), 0);
        }
    }

    // A controller works on the bus and factory it is handed, with no driver above it: the factory first, the
    // model table when the factory gives none.
    void controllerStandsAloneOnItsBus()
    {
        attach(0x15);
        attach(0x0E);
        QList<int> asked;
        // The factory records each key it is asked for, and returns a presenter only for kQ3t;
        // nullptr sends the controller to the model table.
        auto factory = [&asked](int key, QObject* parent) -> ClDeviceInfo* {
            asked << key;
            return key == kQ3t ? new FactoryQ3t(key, parent) : nullptr;
        };
        {
            // A controller built directly on the bus with this factory and a null parent, with no
            // driver above it.
            ClImDrvCtrl ctrl(kQ3zx, bus.get(), factory, nullptr);
            QCOMPARE(ctrl.initialize(), 0);
            QVERIFY(ctrl.OpenDriver());
            QVERIFY(ctrl.IsOpenDriver());
            QCOMPARE(QString::fromLatin1(ctrl.presenter()->metaObject()->className()), QString("ClPresenterQ3zx"));
            QCOMPARE(ctrl.presenter()->parent(), nullptr);
            // The Picture command takes area "1" and quality "80" as a string list and returns the
            // JPEG in the same variant.
            QVariant picture = QStringList{"1", "80"};
            QCOMPARE(ctrl.CommandPresenter(CameraCmd::Picture, picture), 0);
            QVERIFY(!picture.toByteArray().isEmpty());
        }
        {
            ClImDrvCtrl ctrl(kQ3t, bus.get(), factory, nullptr);
            QCOMPARE(ctrl.initialize(), 0);
            QVERIFY(ctrl.OpenDriver());
            QVERIFY(dynamic_cast<FactoryQ3t*>(ctrl.presenter()));
        }
        // The factory is asked once for each controller, in the order they opened.
        QCOMPARE(asked, (QList<int>{kQ3zx, kQ3t}));
        // Another bus, without the camera: not opened there.
        SimUsbBus empty;
        // An empty factory leaves only the model table, and this bus has no camera, so the open
        // fails.
        ClImDrvCtrl elsewhere(kQ3zx, &empty, {}, nullptr);
        QCOMPARE(elsewhere.initialize(), 0);
        QVERIFY(!elsewhere.OpenDriver());
    }

    void unplugDuringStream()
    {
        std::shared_ptr<SimCamera> camera;
        attach(0x15, &camera);
        QSignalSpy raw(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        QThread* closedOn = nullptr;
        // Records the thread on which sigCloseDevice is emitted.
        connect(driver.get(), &ClUsbDriver::sigCloseDevice, this, [&](qint32) { closedOn = QThread::currentThread(); });
        QSignalSpy closed(driver.get(), SIGNAL(sigCloseDevice(qint32)));
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_JPEG, 30, 80), 0);
        QVERIFY(raw.wait(3000));
        // The unplug comes from a thread Qt does not know, yet at 1144 the close notice arrives on
        // the test's own thread.
        std::thread foreign([camera] { camera->unplug(); });
        foreign.join();
        QVERIFY(closed.wait(3000));
        QCOMPARE(closed.at(0).at(0).toInt(), kQ3zx);
        QCOMPARE(closedOn, QThread::currentThread());
        QCOMPARE(runningThreads(driver->controller(kQ3zx)), 0);
        QVERIFY(!driver->isOpened(kQ3zx));
        // The unplug stopped every thread and released every handle on the camera.
        QCOMPARE(camera->openHandles(), 0);
    }

    void deleteWhileStreaming()
    {
        std::shared_ptr<SimCamera> zx;
        std::shared_ptr<SimCamera> t;
        attach(0x15, &zx);
        attach(0x0E, &t);
        QSignalSpy raw(driver.get(), SIGNAL(sigRawImage(qint32, qint32, QImage)));
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_JPEG, 30, 80), 0);
        QCOMPARE(driver->startStream(kQ3t, KIND_STREAM_RAW, 30, 80), 0);
        QVERIFY(raw.wait(3000));
        // Destroying the driver with three streams running on two cameras still releases every
        // handle on both.
        driver.reset();
        QCOMPARE(zx->openHandles(), 0);
        QCOMPARE(t->openHandles(), 0);
    }

    void uploadDuringStreamRefused()
    {
        ScriptedSimModel* model = attach(0x15);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(QByteArray(600000, 'x'));
        file.flush();
        QCOMPARE(driver->startStream(kQ3zx, KIND_STREAM_RAW, 30, 80), 0);
        ClImDrvCtrl* ctrl = driver->controller(kQ3zx);
        QVariant path(file.fileName());
        // -3 while the camera streams; nothing is left uploading.
        QCOMPARE(ctrl->startSendFile(driver.get(), path), -3);
        QVERIFY(!ctrl->isUploading());
        QVariant bytes(QByteArray("x"));
        QCOMPARE(driver->stopStream(kQ3zx, KIND_STREAM_RAW), 0);
        // -7 for a parameter holding bytes, and also for a path to a file that does not exist.
        QCOMPARE(ctrl->startSendFile(driver.get(), bytes), -7);
        QVariant missing(QStringLiteral("/nonexistent/file.bin"));
        QCOMPARE(ctrl->startSendFile(driver.get(), missing), -7);
        // This camera takes no files: the first chunk is refused and the upload ends at once, unpolled.
        const int requests = model->requests().size();
        QCOMPARE(ctrl->startSendFile(driver.get(), path), 0);
        QTRY_VERIFY(!ctrl->isUploading());
        // The model's request count is the same as before the upload started.
        QCOMPARE(model->requests().size(), requests);
    }

    void uploadSendsChunksThenPolls_data()
    {
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("refuse");
        QTest::addColumn<QList<int>>("chunks");
        QTest::addColumn<int>("polls");
        // 262172 bytes go as 262072 + 100 and 472 as 440 + 32, the same splits as
        // ClSendFileThread::chunkSize; 3 polls because pollsUntilDone defaults to 3.
        QTest::newRow("two chunks") << 262172 << 0 << QList<int>{262072, 100} << 3;
        QTest::newRow("packet boundary") << 472 << 0 << QList<int>{440, 32} << 3;
        // An empty file sends no chunk but still polls until the file is taken.
        QTest::newRow("empty file") << 0 << 0 << QList<int>{} << 3;
        // Refusing chunk 1 of a 600000-byte file ends the upload after that single chunk, with no
        // poll.
        QTest::newRow("first of three refused") << 600000 << 1 << QList<int>{262072} << 0;
    }
    void uploadSendsChunksThenPolls()
    {
        QFETCH(int, fileSize);
        QFETCH(int, refuse);
        FileTakingPresenter* presenter = nullptr;
        // presenter is captured by reference so the test can read the instance created at open;
        // refuse is captured by value.
        driver->setPresenterFactory([&presenter, refuse](int key, QObject* parent) {
            presenter = new FileTakingPresenter(key, parent);
            presenter->refuseChunk = refuse;
            return presenter;
        });
        attach(0x15);
        QCOMPARE(driver->openDevice(kQ3zx), 0);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(QByteArray(fileSize, 'f'));
        file.flush();
        // The upload thread is driven directly on the opened controller, without going through
        // startSendFile.
        ClSendFileThread upload(nullptr, driver->controller(kQ3zx));
        QVERIFY(upload.setFileName(file.fileName()));
        upload.setSettleTime(10);
        upload.start();
        // join returns true only if the thread finished within 10 s.
        QVERIFY(upload.join(10000));
        QTEST(presenter->chunks, "chunks");
        QTEST(presenter->polls.load(), "polls");
    }

    void uploadJoinedWithController()
    {
        // A camera that never reports the file taken: the upload polls until it is stopped.
        FileTakingPresenter* presenter = nullptr;
        driver->setPresenterFactory([&presenter](int key, QObject* parent) {
            presenter = new FileTakingPresenter(key, parent);
            // INT_MAX polls are never reached, so the file is never reported as taken.
            presenter->pollsUntilDone = INT_MAX;
            return presenter;
        });
        attach(0x15);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.flush();
        QCOMPARE(driver->openDevice(kQ3zx), 0);
        QVariant path(file.fileName());
        QCOMPARE(driver->controller(kQ3zx)->startSendFile(driver.get(), path), 0);
        // More than 10 polls shows the upload is in its polling loop when the device closes.
        QTRY_VERIFY(presenter->polls > 10);
        QVERIFY(driver->controller(kQ3zx)->isUploading());
        driver->closeDevice(0); // deletes the controller: its upload is stopped and joined first
        // Once closeDevice has returned, the controller is gone.
        QCOMPARE(driver->controller(kQ3zx), nullptr);
    }

    void uploadStoppedBeforeItsLoopRuns()
    {
        // A stop that comes between start() and the first turn of the loop (the controller going at once) must
        // hold: the upload sends nothing, and the join does not wait for a camera that never takes the file.
        FileTakingPresenter* presenter = nullptr;
        driver->setPresenterFactory([&presenter](int key, QObject* parent) {
            presenter = new FileTakingPresenter(key, parent);
            presenter->pollsUntilDone = INT_MAX;
            return presenter;
        });
        attach(0x15);
        QCOMPARE(driver->openDevice(kQ3zx), 0);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(QByteArray(1000, 'f'));
        file.flush();
        ClSendFileThread upload(nullptr, driver->controller(kQ3zx));
        QVERIFY(upload.setFileName(file.fileName()));
        upload.setSettleTime(10);
        // stop() before start() must hold once the thread runs.
        upload.stop();
        upload.start();
        QVERIFY(upload.join(2000));
        // Neither a chunk nor a poll reached the presenter.
        QCOMPARE(presenter->chunks, QList<int>{});
        QCOMPARE(presenter->polls.load(), 0);
    }
};

QTEST_MAIN(TestUsbDriver)
#include "tst_usbdriver.moc"
