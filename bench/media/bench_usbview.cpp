// Vendor-USB camera to the screen: the simulated Q-3zx answers with a 1920x1080 JPEG of quality 80; bring-up makes the
// driver, the live-view item streams decoded pictures at 15 a second and each one is painted into a QImage the size of
// a 1920x1080 item. CPU per picture against the least work the job needs: the simulated camera's own cost for the
// picture (the same request and reads straight on a camera of its own), then a bare TurboJPEG decode plus a QPainter
// draw of the same picture into the same target, paced at the stream's 15 pictures a second as the camera paces the
// path (a core that idles between pictures makes each dearer than a tight loop does; the ratio against the same
// reference back to back is printed too). Both leave out their first pictures, which touch the buffers they keep. Five
// runs, each the path and then the reference so both see the same load; prints where the CPU went, the median ratio and
// the spread ((largest - smallest) / median). Goal: median at most 1.1, spread under 15 %.
// Usage: bench_usbview [frames]
#include "AbsUsbDevice.h"
#include "BenchTools.h"
#include "ClCamDevice.h"
#include "ClCameraControl.h"
#include "ClPictureAssembler.h"
#include "ClStreamView.h"
#include "ClVisualPresenter.h"
#include "SimCamera.h"
#include "SimJpeg.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>

#include <turbojpeg.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using benchtools::median;
using benchtools::seconds;

namespace {

constexpr int kRuns = 5;
// Pictures before the measurement, on both sides: the path keeps three decoded pictures, each touched once.
constexpr int kWarmUp = 3;
constexpr int kRate = 15; // the live view's pictures per second
const QSize kItem(1920, 1080);

struct ReferenceRun
{
    double perPicture = -1.0; // thread CPU seconds; < 0: the camera failed
    double read = 0.0;
    double decode = 0.0;
    double paint = 0.0;
};

// The simulated camera sending the picture (on a camera of its own), then TurboJPEG decoding it into 32-bit
// pixels and drawing them into the target, one picture per period of the stream, or back to back.
enum class Pace { Stream, BackToBack };
ReferenceRun referenceRun(const QByteArray& jpeg, const QSize& size, int frames, Pace pace)
{
    ReferenceRun run;
    SimModelV1* model = nullptr;
    SimUsbBus bus;
    const std::shared_ptr<SimCamera> camera = SimModelV1::makeQ3zx(0x0015, &model);
    model->setPicture(jpeg, size);
    camera->setLogData(false);
    bus.attach(camera);
    UsbStatus why = UsbStatus::Ok;
    std::unique_ptr<AbsUsbDevice> device = bus.openFirst(0x09A1, 0x0015, &why);
    if (!device || device->setConfiguration(1) != UsbStatus::Ok || device->claimInterface(0) != UsbStatus::Ok)
        return run;
    std::vector<unsigned char> transfer(ClPictureAssembler::kMaxTransfer);

    tjhandle handle = tjInitDecompress();
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.constData());
    tjDecompressHeader3(handle, data, static_cast<unsigned long>(jpeg.size()), &width, &height, &subsampling,
                        &colorspace);
    QImage picture(width, height, QImage::Format_RGB32);
    QImage target(kItem, QImage::Format_ARGB32_Premultiplied);
    const QRect rect = ClStreamView::targetRect(picture.size(), QSizeF(kItem));
    const auto period = std::chrono::microseconds(1000000 / kRate);
    bool failed = false;
    for (int i = 0; i < kWarmUp + frames && !failed; ++i) {
        const auto next = std::chrono::steady_clock::now() + period;
        const double t0 = seconds(CLOCK_THREAD_CPUTIME_ID);
        failed = !SimModelV1::readPicture(*device, transfer.data(), ClPictureAssembler::kMaxTransfer);
        const double t1 = seconds(CLOCK_THREAD_CPUTIME_ID);
        tjDecompress2(handle, data, static_cast<unsigned long>(jpeg.size()), picture.bits(), width,
                      picture.bytesPerLine(), height, TJPF_BGRX, 0);
        const double t2 = seconds(CLOCK_THREAD_CPUTIME_ID);
        QPainter painter(&target);
        painter.drawImage(rect, picture);
        painter.end();
        const double t3 = seconds(CLOCK_THREAD_CPUTIME_ID);
        if (i >= kWarmUp) {
            run.read += (t1 - t0) / frames;
            run.decode += (t2 - t1) / frames;
            run.paint += (t3 - t2) / frames;
        }
        if (pace == Pace::Stream)
            std::this_thread::sleep_until(next);
    }
    tjDestroy(handle);
    if (!failed)
        run.perPicture = run.read + run.decode + run.paint;
    return run;
}

struct PathRun
{
    double perPicture = -1.0;        // process CPU seconds; < 0: the pictures did not come
    QMap<QString, double> perThread; // the same by thread name
};

// Process CPU per picture over frames pictures after the warm-up, each painted by the item.
PathRun pathRun(SimUsbBus& bus, int frames)
{
    PathRun run;
    ClCameraControl* ctl = ClCameraControl::getInstance();
    if (ctl->setup() != 2 || !ctl->getUsbInstance())
        return run;
    ctl->getUsbInstance()->setUsbBackend(&bus);
    ClStreamView view;
    view.setSize(QSizeF(kItem));
    QImage target(kItem, QImage::Format_ARGB32_Premultiplied);
    QEventLoop loop;
    int seen = 0;
    double start = 0.0;
    QMap<QString, double> threadsStart;
    QObject::connect(&view, &ClStreamView::sigRawStream, &loop, [&](const QImage&, int) {
        QPainter painter(&target);
        view.paint(&painter);
        painter.end();
        if (seen == kWarmUp) {
            start = seconds(CLOCK_PROCESS_CPUTIME_ID);
            threadsStart = benchtools::threadSeconds();
        }
        if (++seen > kWarmUp + frames) {
            run.perPicture = (seconds(CLOCK_PROCESS_CPUTIME_ID) - start) / frames;
            const QMap<QString, double> threadsEnd = benchtools::threadSeconds();
            for (auto it = threadsEnd.begin(); it != threadsEnd.end(); ++it)
                run.perThread[it.key()] = (it.value() - threadsStart.value(it.key())) / frames;
            loop.quit();
        }
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    view.startLive();
    loop.exec();
    view.stopLive();
    return run;
}

void printMedians(const char* title, const QMap<QString, std::vector<double>>& parts)
{
    std::printf("%s", title);
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        const double ms = median(it.value()) * 1e3;
        if (ms >= 0.005)
            std::printf(" %s %.3f", qPrintable(it.key()), ms);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(10, atoi(argv[1])) : 60;

    const QImage source = SimJpeg::testImage(QSize(1920, 1080), 7, 16);
    const QByteArray jpeg = SimJpeg::encode(source, 80);
    SimModelV1* model = nullptr;
    SimUsbBus bus;
    const std::shared_ptr<SimCamera> simCamera = SimModelV1::makeQ3zx(0x0015, &model);
    model->setPicture(jpeg, source.size());
    // The path's camera streams through every run: its log keeps no copy of each picture.
    simCamera->setLogData(false);
    bus.attach(simCamera);

    ClCamDevice camera;
    camera.info.nLink = ClCamDevice::eLINK_VENDOR_USB;
    camera.info.nCamType = ClCamDevice::eTYPE_DOCCAM;
    camera.info.strId = QStringLiteral("09a10015");
    camera.info.nConnState = ClCamDevice::eSTATE_CONNECTED;
    ClVisualPresenter::getInstance()->switchDevice(&camera);

    std::vector<double> ratios;
    std::vector<double> live;
    std::vector<double> reference;
    std::vector<double> tightRatios;
    QMap<QString, std::vector<double>> threads;
    QMap<QString, std::vector<double>> steps;
    for (int run = 0; run < kRuns; ++run) {
        // The current camera's keep-alive finds no network peer for it and marks it lost meanwhile.
        camera.info.nConnState = ClCamDevice::eSTATE_CONNECTED;
        const PathRun path = pathRun(bus, frames);
        if (path.perPicture < 0) {
            std::fprintf(stderr, "the live view did not deliver %d pictures\n", kWarmUp + frames);
            return 1;
        }
        const ReferenceRun bare = referenceRun(jpeg, source.size(), frames, Pace::Stream);
        const ReferenceRun tight = referenceRun(jpeg, source.size(), frames, Pace::BackToBack);
        if (bare.perPicture < 0 || tight.perPicture < 0) {
            std::fprintf(stderr, "the reference's simulated camera failed\n");
            return 1;
        }
        live.push_back(path.perPicture);
        reference.push_back(bare.perPicture);
        ratios.push_back(path.perPicture / bare.perPicture);
        tightRatios.push_back(path.perPicture / tight.perPicture);
        for (auto it = path.perThread.begin(); it != path.perThread.end(); ++it)
            threads[it.key()].push_back(it.value());
        steps[QStringLiteral("read")].push_back(bare.read);
        steps[QStringLiteral("decode")].push_back(bare.decode);
        steps[QStringLiteral("paint")].push_back(bare.paint);
    }
    ClVisualPresenter::getInstance()->switchDevice(nullptr);
    std::printf("JPEG %d bytes, 1920x1080, quality 80; %d pictures at %d per second into a 1920x1080 item, %d runs\n",
                jpeg.size(), frames, kRate, kRuns);
    std::printf("camera -> driver -> item paint : %.3f ms CPU per picture (median)\n", median(live) * 1e3);
    std::printf("camera + TurboJPEG + QPainter   : %.3f ms CPU per picture (median)\n", median(reference) * 1e3);
    printMedians("path by thread (median ms)     :", threads);
    printMedians("reference by step (median ms)  :", steps);
    for (int run = 0; run < kRuns; ++run)
        std::printf("run %d: path %.3f ms, reference %.3f ms, ratio %.3f\n", run + 1, live[size_t(run)] * 1e3,
                    reference[size_t(run)] * 1e3, ratios[size_t(run)]);
    std::printf("against the reference back to back: ratio %.3f (for comparison)\n", median(tightRatios));
    std::printf("ratio (median of %d runs)       : %.3f (goal <= 1.1), spread %.1f %% (goal < 15 %%)\n", kRuns,
                median(ratios), benchtools::spread(ratios) * 100.0);
    return 0;
}
