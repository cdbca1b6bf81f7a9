// Picture assembly through the Q-3zx presenter from the simulated camera (1080p JPEGs of about 400 KB), against
// the least work the job needs: the simulated camera's own cost, measured apart (the same request and reads
// straight on the camera), then a segment-by-segment copy of the same bytes into a reused buffer. Five
// repetitions of each, interleaved; prints the medians and the ratio presenter / reference (goal >= 0.5).
#include "AbsUsbDevice.h"
#include "ClPictureAssembler.h"
#include "ClPresenterQ3zx.h"
#include "SimCamera.h"
#include "SimJpeg.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QVariant>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr int kRepetitions = 5;

// A 1920x1080 JPEG as close to 400 KB as the qualities give.
const QByteArray& picture()
{
    static const QByteArray l_jpeg = [] {
        const QImage image = SimJpeg::testImage(QSize(1920, 1080), 7, 24);
        QByteArray best;
        for (int quality = 40; quality <= 95; quality += 5) {
            QByteArray candidate = SimJpeg::encode(image, quality);
            if (best.isEmpty() || qAbs(candidate.size() - 400000) < qAbs(best.size() - 400000))
                best = candidate;
        }
        return best;
    }();
    return l_jpeg;
}

// A simulated Q-3zx with the picture, on a bus of its own.
struct Camera
{
    Camera()
    {
        SimModelV1* model = nullptr;
        camera = SimModelV1::makeQ3zx(0x0015, &model);
        model->setPicture(picture(), QSize());
        bus.attach(camera);
    }
    SimUsbBus bus;
    std::shared_ptr<SimCamera> camera;
};

void BM_PresenterPicture(benchmark::State& state)
{
    Camera sim;
    ClPresenterQ3zx presenter(0x09A10015, nullptr);
    presenter.setUsbBackend(&sim.bus);
    if (presenter.open() != 0) {
        state.SkipWithError("the simulated camera did not open");
        return;
    }
    // As a stream's consumers do, the previous picture is kept while the next one is taken.
    QByteArray previous;
    for (auto _ : state) {
        QVariant parameter = QStringList{"1", "80"};
        if (presenter.CommandPresenter(100, parameter) != 0) {
            state.SkipWithError("picture failed");
            break;
        }
        previous = parameter.toByteArray();
        benchmark::DoNotOptimize(previous.constData());
        sim.camera->clearLog(); // the simulated camera logs every transfer
    }
    state.SetBytesProcessed(state.iterations() * picture().size());
}

void BM_SimulatedCamera(benchmark::State& state)
{
    Camera sim;
    UsbStatus why = UsbStatus::Ok;
    std::unique_ptr<AbsUsbDevice> device = sim.bus.openFirst(0x09A1, 0x0015, &why);
    if (!device || device->setConfiguration(1) != UsbStatus::Ok || device->claimInterface(0) != UsbStatus::Ok) {
        state.SkipWithError("the simulated camera did not open");
        return;
    }
    std::vector<unsigned char> buffer(ClPictureAssembler::kMaxTransfer);
    for (auto _ : state) {
        if (!SimModelV1::readPicture(*device, buffer.data(), ClPictureAssembler::kMaxTransfer)) {
            state.SkipWithError("picture failed");
            break;
        }
        sim.camera->clearLog();
    }
    state.SetBytesProcessed(state.iterations() * picture().size());
}

void BM_SegmentCopy(benchmark::State& state)
{
    // The transfers of one picture as the camera sends them.
    Camera sim;
    UsbStatus why = UsbStatus::Ok;
    std::unique_ptr<AbsUsbDevice> device = sim.bus.openFirst(0x09A1, 0x0015, &why);
    std::vector<unsigned char> buffer(ClPictureAssembler::kMaxTransfer);
    std::vector<QByteArray> transfers;
    if (!device || device->setConfiguration(1) != UsbStatus::Ok || device->claimInterface(0) != UsbStatus::Ok
        || !SimModelV1::readPicture(*device, buffer.data(), ClPictureAssembler::kMaxTransfer, &transfers)) {
        state.SkipWithError("the simulated camera did not send its picture");
        return;
    }
    // Each segment's bytes after its header, copied into one reused buffer.
    std::vector<char> target(static_cast<size_t>(picture().size()));
    for (auto _ : state) {
        size_t at = 0;
        qint64 left = 0;
        for (const QByteArray& transfer : transfers) {
            const char* from = transfer.constData();
            qint64 count = transfer.size();
            if (left <= 0) {
                left = qFromLittleEndian<qint32>(from + 4);
                from += ClPictureAssembler::kSegmentHeader;
                count -= ClPictureAssembler::kSegmentHeader;
            }
            std::memcpy(target.data() + at, from, static_cast<size_t>(count));
            at += static_cast<size_t>(count);
            left -= count;
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * picture().size());
}

BENCHMARK(BM_PresenterPicture)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_SimulatedCamera)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_SegmentCopy)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// Keeps the median CPU time per picture of each benchmark.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                seconds[run.run_name.function_name] = run.GetAdjustedCPUTime() * 1e-6;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char** argv)
{
    // The repetitions of the three are interleaved, so that a change in the machine's load reaches all of them.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    std::printf("picture: %d bytes, 1920x1080\n", picture().size());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double presenter = reporter.seconds["BM_PresenterPicture"];
    const double camera = reporter.seconds["BM_SimulatedCamera"];
    const double copy = reporter.seconds["BM_SegmentCopy"];
    if (presenter > 0 && camera > 0 && copy > 0) {
        const double reference = camera + copy;
        std::printf("median of %d: presenter %.1f us; reference %.1f us (simulated camera %.1f us + segment copy "
                    "%.1f us); the presenter's own part %.1f us\n",
                    kRepetitions, presenter * 1e6, reference * 1e6, camera * 1e6, copy * 1e6,
                    (presenter - camera) * 1e6);
        std::printf("ratio presenter/reference (rate): %.3f (goal >= 0.5)\n", reference / presenter);
    }
    benchmark::Shutdown();
    return 0;
}
