// Picture assembly through the Q-3zx presenter from the simulated camera (1080p JPEGs of about 400 KB),
// against a plain memcpy of the same bytes. Prints bytes per second of both and their ratio.
#include "ClPresenterQ3zx.h"
#include "SimJpeg.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {
// A 1920x1080 JPEG as close to 400 KB as the qualities give.
const QByteArray& picture()
{
    static const QByteArray jpeg = [] {
        const QImage image = SimJpeg::testImage(QSize(1920, 1080), 7, 24);
        QByteArray best;
        for (int quality = 40; quality <= 95; quality += 5) {
            QByteArray candidate = SimJpeg::encode(image, quality);
            if (best.isEmpty() || qAbs(candidate.size() - 400000) < qAbs(best.size() - 400000))
                best = candidate;
        }
        return best;
    }();
    return jpeg;
}

void BM_PresenterPicture(benchmark::State& state)
{
    SimUsbBus bus;
    SimModelV1* model = nullptr;
    bus.attach(SimModelV1::makeQ3zx(0x0015, &model));
    model->setPicture(picture(), QSize());
    ClPresenterQ3zx presenter(0x09A10015, nullptr);
    presenter.setUsbBackend(&bus);
    if (presenter.open() != 0) {
        state.SkipWithError("the simulated camera did not open");
        return;
    }
    for (auto _ : state) {
        QVariant parameter = QStringList{"1", "80"};
        if (presenter.CommandPresenter(100, parameter) != 0) {
            state.SkipWithError("picture failed");
            break;
        }
        benchmark::DoNotOptimize(parameter.toByteArray().constData());
    }
    state.SetBytesProcessed(state.iterations() * picture().size());
}

void BM_Memcpy(benchmark::State& state)
{
    const QByteArray& source = picture();
    QByteArray target(source.size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(target.data(), source.constData(), static_cast<size_t>(source.size()));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * source.size());
}

BENCHMARK(BM_PresenterPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

// Keeps each run's bytes per second for the ratio.
class RateReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> rates;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end() && !run.error_occurred)
                rates[run.benchmark_name()] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("picture: %d bytes, 1920x1080\n", picture().size());
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double presenter = reporter.rates["BM_PresenterPicture"];
    const double copy = reporter.rates["BM_Memcpy"];
    if (presenter > 0 && copy > 0) {
        std::printf("presenter: %.1f MB/s, memcpy: %.1f MB/s, ratio presenter/memcpy: %.4f\n", presenter / 1e6,
                    copy / 1e6, presenter / copy);
    }
    benchmark::Shutdown();
    return 0;
}
