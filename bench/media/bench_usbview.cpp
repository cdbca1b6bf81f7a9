// Vendor-USB camera to the screen: the simulated Q-3zx answers with a 1920x1080 JPEG of quality 80; bring-up
// makes the driver, the live-view item streams decoded pictures and each one is painted into a QImage the size of
// a 1920x1080 item. CPU per picture against the least work the job needs: the simulated camera's own cost for the
// picture (the same request and reads straight on a camera of its own, measured apart), then a bare TurboJPEG
// decode plus a QPainter draw of the same picture into the same target. Five runs, each the path and then the
// reference so both see the same load; median ratio and spread ((largest - smallest) / median). Goal: median at
// most 1.1, spread under 15 %.
// Usage: bench_usbview [frames]
#include "AbsUsbDevice.h"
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

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kRuns = 5;
const QSize kItem(1920, 1080);

double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// (largest - smallest) / median.
double spread(const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return (*high - *low) / median(values);
}

// Thread CPU seconds per picture of the simulated camera sending the picture (on a camera of its own), then
// TurboJPEG decoding it into 32-bit pixels and drawing them into the target; -1 when the camera fails.
double referenceSeconds(const QByteArray& jpeg, const QSize& size, int frames)
{
    SimModelV1* model = nullptr;
    SimUsbBus bus;
    const std::shared_ptr<SimCamera> camera = SimModelV1::makeQ3zx(0x0015, &model);
    model->setPicture(jpeg, size);
    bus.attach(camera);
    UsbStatus why = UsbStatus::Ok;
    std::unique_ptr<AbsUsbDevice> device = bus.openFirst(0x09A1, 0x0015, &why);
    if (!device || device->setConfiguration(1) != UsbStatus::Ok || device->claimInterface(0) != UsbStatus::Ok)
        return -1.0;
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
    double spent = 0.0;
    for (int i = 0; i <= frames; ++i) {
        const double start = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        if (!SimModelV1::readPicture(*device, transfer.data(), ClPictureAssembler::kMaxTransfer)) {
            spent = -1.0;
            break;
        }
        tjDecompress2(handle, data, static_cast<unsigned long>(jpeg.size()), picture.bits(), width,
                      picture.bytesPerLine(), height, TJPF_BGRX, 0);
        QPainter painter(&target);
        painter.drawImage(rect, picture);
        painter.end();
        if (i > 0) // the first round touches the buffers
            spent += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    }
    tjDestroy(handle);
    return spent < 0 ? -1.0 : spent / frames;
}

// Process CPU seconds per picture from the first picture to the frames-th more, each painted by the item.
double liveSeconds(SimUsbBus& bus, int frames)
{
    ClCameraControl* ctl = ClCameraControl::getInstance();
    if (ctl->setup() != 2 || !ctl->getUsbInstance())
        return -1.0;
    ctl->getUsbInstance()->setUsbBackend(&bus);
    ClStreamView view;
    view.setSize(QSizeF(kItem));
    QImage target(kItem, QImage::Format_ARGB32_Premultiplied);
    QEventLoop loop;
    int seen = 0;
    double start = 0.0;
    double end = -1.0;
    QObject::connect(&view, &ClStreamView::sigRawStream, &loop, [&](const QImage&, int) {
        QPainter painter(&target);
        view.paint(&painter);
        painter.end();
        if (seen == 0)
            start = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        if (++seen > frames) {
            end = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            loop.quit();
        }
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    view.startLive();
    loop.exec();
    view.stopLive();
    return end < 0 ? -1.0 : (end - start) / frames;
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
    bus.attach(SimModelV1::makeQ3zx(0x0015, &model));
    model->setPicture(jpeg, source.size());

    ClCamDevice camera;
    camera.info.nLink = ClCamDevice::eLINK_VENDOR_USB;
    camera.info.nCamType = ClCamDevice::eTYPE_DOCCAM;
    camera.info.strId = QStringLiteral("09a10015");
    camera.info.nConnState = ClCamDevice::eSTATE_CONNECTED;
    ClVisualPresenter::getInstance()->switchDevice(&camera);

    std::vector<double> ratios;
    std::vector<double> live;
    std::vector<double> reference;
    for (int run = 0; run < kRuns; ++run) {
        // The current camera's keep-alive finds no network peer for it and marks it lost meanwhile.
        camera.info.nConnState = ClCamDevice::eSTATE_CONNECTED;
        const double path = liveSeconds(bus, frames);
        if (path < 0) {
            std::fprintf(stderr, "the live view did not deliver %d pictures\n", frames);
            return 1;
        }
        const double bare = referenceSeconds(jpeg, source.size(), frames);
        if (bare < 0) {
            std::fprintf(stderr, "the reference's simulated camera failed\n");
            return 1;
        }
        live.push_back(path);
        reference.push_back(bare);
        ratios.push_back(path / bare);
    }
    ClVisualPresenter::getInstance()->switchDevice(nullptr);
    std::printf("JPEG %d bytes, 1920x1080, quality 80; %d pictures at 15 per second into a 1920x1080 item, %d runs\n",
                jpeg.size(), frames, kRuns);
    std::printf("camera -> driver -> item paint : %.3f ms CPU per picture (median)\n", median(live) * 1e3);
    std::printf("camera + TurboJPEG + QPainter   : %.3f ms CPU per picture (median)\n", median(reference) * 1e3);
    for (int run = 0; run < kRuns; ++run)
        std::printf("run %d: path %.3f ms, reference %.3f ms, ratio %.3f\n", run + 1, live[size_t(run)] * 1e3,
                    reference[size_t(run)] * 1e3, ratios[size_t(run)]);
    std::printf("ratio (median of %d runs)       : %.3f (goal <= 1.1), spread %.1f %% (goal < 15 %%)\n", kRuns,
                median(ratios), spread(ratios) * 100.0);
    return 0;
}
