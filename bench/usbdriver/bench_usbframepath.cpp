// CPU time per frame of the whole vendor-USB frame path, against a bare TurboJPEG decode of the same JPEG.
// The simulated Q-3zx answers at once with a 1920x1080 JPEG of quality 80; the driver streams decoded pictures
// at 30 frames per second. Five runs, each a stream and then the reference, so that both see the same load;
// prints every run, where the stream's CPU time went (per thread), the median ratio (the goal is at most
// 1.25) and the spread of the runs' ratios ((largest - smallest) / median, goal under 15 %).
// Usage: bench_usbframepath [frames]
#include "BenchTools.h"
#include "ClUsbDriver.h"
#include "SimCamera.h"
#include "SimJpeg.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QApplication>
#include <QEventLoop>
#include <QMap>
#include <QSet>
#include <QTimer>

#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

namespace {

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
        const double start = benchtools::seconds(CLOCK_THREAD_CPUTIME_ID);
        if (tjDecompress2(handle, data(), size(), pixels.data(), width, 0, height, TJPF_BGRX, 0) != 0)
            std::fprintf(stderr, "tjDecompress2: %s\n", tjGetErrorStr2(handle));
        return benchtools::seconds(CLOCK_THREAD_CPUTIME_ID) - start;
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

struct StreamRun
{
    double perFrame = -1.0;          // process CPU seconds per distinct decoded frame; < 0: not delivered
    QMap<QString, double> perThread; // the same by thread name
};

// Process CPU seconds per distinct decoded frame that reaches sigRawImage, over frames frames of a stream at
// 30 fps, from the first frame on (steady state).
StreamRun streamRun(ClUsbDriver& driver, SimCamera& camera, int key, int frames)
{
    StreamRun run;
    QEventLoop loop;
    QSet<qint64> distinct;
    double cpuStart = 0.0;
    double cpuEnd = 0.0;
    QMap<QString, double> threadsStart;
    const auto connection =
        QObject::connect(&driver, &ClUsbDriver::sigRawImage, &loop, [&](qint32, qint32, const QImage& image) {
            // The simulated camera logs every transfer: a log growing by a picture a frame is no part of the path.
            camera.clearLog();
            if (cpuEnd != 0.0)
                return;
            if (distinct.isEmpty()) {
                threadsStart = benchtools::threadSeconds();
                cpuStart = benchtools::seconds(CLOCK_PROCESS_CPUTIME_ID);
            }
            distinct.insert(image.cacheKey());
            if (distinct.size() > frames) {
                cpuEnd = benchtools::seconds(CLOCK_PROCESS_CPUTIME_ID);
                const QMap<QString, double> threadsEnd = benchtools::threadSeconds();
                for (auto it = threadsEnd.begin(); it != threadsEnd.end(); ++it)
                    run.perThread[it.key()] = (it.value() - threadsStart.value(it.key())) / frames;
                loop.quit();
            }
        });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    driver.startStream(key, KIND_STREAM_RAW, 30, 80);
    loop.exec();
    driver.stopStream(key, KIND_STREAM_RAW);
    QObject::disconnect(connection);
    if (cpuEnd != 0.0)
        run.perFrame = (cpuEnd - cpuStart) / frames;
    return run;
}

constexpr int kRuns = 5;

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

    std::printf("JPEG %d bytes, %dx%d, quality 80; %d frames at 30 fps per run\n", jpeg.size(), picture.width(),
                picture.height(), frames);
    std::printf("run  frame path  TurboJPEG  paced TurboJPEG  (ms CPU per frame)  ratio  ratio to paced\n");
    std::vector<double> paths, decodes, paceds, ratios, pacedRatios;
    QMap<QString, std::vector<double>> threads;
    for (int run = 0; run < kRuns; ++run) {
        const StreamRun stream = streamRun(driver, *camera, key, frames);
        if (stream.perFrame < 0) {
            std::fprintf(stderr, "the stream did not deliver %d frames\n", frames);
            return 1;
        }
        const double decode = turboDecodeSeconds(jpeg, frames);
        const double paced = pacedTurboDecodeSeconds(jpeg, frames);
        paths.push_back(stream.perFrame);
        decodes.push_back(decode);
        paceds.push_back(paced);
        ratios.push_back(stream.perFrame / decode);
        pacedRatios.push_back(stream.perFrame / paced);
        for (auto it = stream.perThread.begin(); it != stream.perThread.end(); ++it)
            threads[it.key()].push_back(it.value());
        std::printf("%3d  %10.3f  %9.3f  %15.3f  %20s %6.3f  %14.3f\n", run + 1, stream.perFrame * 1e3, decode * 1e3,
                    paced * 1e3, "", ratios.back(), pacedRatios.back());
        std::fflush(stdout);
    }
    std::printf("frame path by thread (median ms CPU per frame):");
    for (auto it = threads.begin(); it != threads.end(); ++it) {
        const double ms = benchtools::median(it.value()) * 1e3;
        if (ms >= 0.005)
            std::printf(" %s %.3f;", qPrintable(it.key()), ms);
    }
    std::printf("\nmedian of %d runs: frame path %.3f ms, TurboJPEG %.3f ms, paced TurboJPEG %.3f ms\n", kRuns,
                benchtools::median(paths) * 1e3, benchtools::median(decodes) * 1e3, benchtools::median(paceds) * 1e3);
    std::printf("ratio (median of %d runs): %.3f (goal <= 1.25), spread %.1f %% (goal < 15 %%); to the paced "
                "decode: %.3f\n",
                kRuns, benchtools::median(ratios), benchtools::spread(ratios) * 100.0, benchtools::median(pacedRatios));
    return 0;
}
