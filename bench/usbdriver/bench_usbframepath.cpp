// CPU time per frame of the whole vendor-USB frame path, against a bare TurboJPEG decode of the same JPEG.
// The simulated Q-3zx answers at once with a 1920x1080 JPEG of quality 80; the driver streams decoded pictures
// at 30 frames per second. Usage: bench_usbframepath [frames]   (prints the ratio; the goal is at most 1.25)
#include "ClUsbDriver.h"
#include "SimCamera.h"
#include "SimJpeg.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QApplication>
#include <QEventLoop>
#include <QSet>
#include <QTimer>

#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// A bare TurboJPEG decode of one JPEG into 32-bit pixels, as Qt's RGB32 lays them out, with its buffer kept.
class BareDecoder
{
public:
    explicit BareDecoder(const QByteArray& picture) : jpeg(picture), handle(tjInitDecompress())
    {
        int subsampling = 0;
        int colorspace = 0;
        tjDecompressHeader3(handle, data(), size(), &width, &height, &subsampling, &colorspace);
        pixels.resize(static_cast<size_t>(width) * height * 4);
        decode(); // the buffer's pages are touched once, outside the measurement
    }
    ~BareDecoder() { tjDestroy(handle); }

    // Thread CPU seconds of one decode.
    double decode()
    {
        const double start = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        if (tjDecompress2(handle, data(), size(), pixels.data(), width, 0, height, TJPF_BGRX, 0) != 0)
            std::fprintf(stderr, "tjDecompress2: %s\n", tjGetErrorStr2(handle));
        return cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    }

private:
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(jpeg.constData()); }
    unsigned long size() const { return static_cast<unsigned long>(jpeg.size()); }

    QByteArray jpeg;
    tjhandle handle;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// Seconds per decode, decoding back to back.
double turboDecodeSeconds(const QByteArray& jpeg, int rounds)
{
    BareDecoder decoder(jpeg);
    double spent = 0.0;
    for (int i = 0; i < rounds; ++i)
        spent += decoder.decode();
    return spent / rounds;
}

// The same decode paced as the stream paces it (one picture per 1/30 s, on a thread of its own): a busy
// machine and an idle core between pictures make each decode dearer than in a tight loop.
double pacedTurboDecodeSeconds(const QByteArray& jpeg, int rounds)
{
    double perDecode = 0.0;
    std::thread worker([&] {
        const auto period = std::chrono::microseconds(1000000 / 30);
        BareDecoder decoder(jpeg);
        double spent = 0.0;
        for (int i = 0; i < rounds; ++i) {
            const auto next = std::chrono::steady_clock::now() + period;
            spent += decoder.decode();
            std::this_thread::sleep_until(next);
        }
        perDecode = spent / rounds;
    });
    worker.join();
    return perDecode;
}

// Process CPU seconds per distinct decoded frame that reaches sigRawImage, over frames frames of a stream at
// 30 fps; negative when the stream does not deliver them.
double streamSeconds(ClUsbDriver& driver, int key, int frames)
{
    QEventLoop loop;
    QSet<qint64> distinct;
    double cpuStart = 0.0;
    double cpuEnd = 0.0;
    const auto connection = QObject::connect(&driver, &ClUsbDriver::sigRawImage, &loop,
                                             [&](qint32, qint32, const QImage& image) {
        if (cpuEnd != 0.0)
            return;
        if (distinct.isEmpty())
            cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); // from the first frame on: steady state
        distinct.insert(image.cacheKey());
        if (distinct.size() > frames) {
            cpuEnd = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            loop.quit();
        }
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    driver.startStream(key, KIND_STREAM_RAW, 30, 80);
    loop.exec();
    driver.stopStream(key, KIND_STREAM_RAW);
    QObject::disconnect(connection);
    return cpuEnd == 0.0 ? -1.0 : (cpuEnd - cpuStart) / frames;
}

constexpr int kRounds = 3;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int frames = argc > 1 ? qMax(10, atoi(argv[1])) : 90;

    const QImage picture = SimJpeg::testImage(QSize(1920, 1080), 7, 16);
    const QByteArray jpeg = SimJpeg::encode(picture, 80);
    SimModelV1* model = nullptr;
    auto camera = SimModelV1::makeQ3zx(0x0015, &model);
    model->setPicture(jpeg, picture.size());
    SimUsbBus bus;
    bus.attach(camera);

    const int key = 0x09A10015;
    ClUsbDriver driver;
    driver.setUsbBackend(&bus);
    driver.initialize();
    if (driver.openDevice(key) != 0) {
        std::fprintf(stderr, "the simulated camera did not open\n");
        return 1;
    }

    // Several rounds of stream and reference, each side's best round counted: the machine may be busy.
    double pathPerFrame = 1e9;
    double decodePerFrame = 1e9;
    double pacedPerFrame = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const double path = streamSeconds(driver, key, frames);
        camera->clearLog(); // the simulated camera logs every transfer
        if (path < 0) {
            std::fprintf(stderr, "the stream did not deliver %d frames\n", frames);
            return 1;
        }
        pathPerFrame = std::min(pathPerFrame, path);
        decodePerFrame = std::min(decodePerFrame, turboDecodeSeconds(jpeg, frames));
        pacedPerFrame = std::min(pacedPerFrame, pacedTurboDecodeSeconds(jpeg, frames));
    }
    std::printf("JPEG %d bytes, %dx%d, quality 80; %d frames at 30 fps, best of %d rounds\n", jpeg.size(),
                picture.width(), picture.height(), frames, kRounds);
    std::printf("frame path  : %.3f ms CPU per frame\n", pathPerFrame * 1e3);
    std::printf("TurboJPEG   : %.3f ms CPU per decode\n", decodePerFrame * 1e3);
    std::printf("TurboJPEG at the stream's pace: %.3f ms CPU per decode\n", pacedPerFrame * 1e3);
    std::printf("ratio       : %.3f (goal <= 1.25)\n", pathPerFrame / decodePerFrame);
    std::printf("ratio to the paced decode: %.3f\n", pathPerFrame / pacedPerFrame);
    return 0;
}
