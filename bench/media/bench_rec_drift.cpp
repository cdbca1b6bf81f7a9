// Drift between video and sound over a 10-minute recording, on a simulated clock: the recording's ticks run on
// the frame rate's timeline (late by a few milliseconds, with a 150 ms stall now and then), the microphone
// delivers 50 ms blocks on time. The reference is the pacing of a plain 66 ms periodic timer with a catch-up copy
// when more than one period behind, run over the same clock. Goal: 0 pictures of drift.
// Usage: bench_rec_drift [minutes]
#include "AbsRecClock.h"
#include "ClMJPGRecording.h"
#include "JpegEncode.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr double kFps = 15.0;
constexpr double kSoundBlock = 0.05;
constexpr int kBytesPerSecond = 88200;

struct SimClock : AbsRecClock
{
    double t = 0.0;
    double now() override { return t; }
};

// Late by 0 to 8 ms, and 150 ms every 30 s or so.
class Lateness
{
public:
    double next()
    {
        double d = m_uniform(m_rng) * 0.008;
        if (m_stall(m_rng) < 1.0 / 450.0)
            d += 0.150;
        return d;
    }

private:
    std::mt19937 m_rng{42};
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
    std::uniform_real_distribution<double> m_stall{0.0, 1.0};
};

struct Result
{
    double dVideoSeconds;
    double dSoundSeconds;
    double drift() const { return (dVideoSeconds - dSoundSeconds) * kFps; }
};

// The recorder as built: ticks where it asks for them, stop marked, the last tick at the stop.
Result runTimeline(double dSeconds, const QByteArray& jpg, const QString& path)
{
    SimClock clock;
    ClMJPGRecording rec(&clock);
    stRecParams p;
    p.qstrDestPath = path;
    p.bSound = true;
    p.ulWidth = 16;
    p.ulHeight = 16;
    rec.setParams(p);
    rec.open();
    Lateness late;
    const QByteArray block(int(kSoundBlock * kBytesPerSecond), '\0');
    qint64 llBlocks = 0; // blocks delivered; block k ends at (k + 1) x 50 ms
    double dNextTick = 0.0;
    qint64 llSoundBytes = 0;
    while (true) {
        const double dTick = dNextTick + late.next();
        // Sound captured before this moment has arrived.
        while ((llBlocks + 1) * kSoundBlock <= std::min(dTick, dSeconds) + 1e-9) {
            rec.addAudio(block);
            llSoundBytes += block.size();
            ++llBlocks;
        }
        if (dTick >= dSeconds)
            break;
        clock.t = dTick;
        rec.addJpg(jpg);
        rec.tick(nullptr);
        dNextTick = std::max(rec.nextTickTime(), dTick);
    }
    clock.t = dSeconds;
    rec.setVideoEnd(dSeconds);
    rec.finish();
    rec.close();
    return {rec.videoChunks() / kFps, double(llSoundBytes) / kBytesPerSecond};
}

// The same recording paced by a 66 ms periodic timer with a copy when more than one period behind.
Result runPeriodic(double dSeconds)
{
    Lateness late;
    const double p = 1.0 / kFps;
    const double dInterval = 0.066;
    quint64 ullFrames = 0;
    for (quint64 k = 0;; ++k) {
        const double dTick = k * dInterval + late.next();
        if (dTick >= dSeconds)
            break;
        ++ullFrames;
        if (dTick - ullFrames * p > p)
            ++ullFrames;
    }
    const double dSound = std::floor(dSeconds / kSoundBlock) * kSoundBlock;
    return {ullFrames / kFps, dSound};
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const double dMinutes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const double dSeconds = dMinutes * 60.0;
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    const QByteArray jpg = encodeJpeg(img, 80);
    QTemporaryDir dir;
    const Result ours = runTimeline(dSeconds, jpg, dir.filePath("drift.avi"));
    const Result ref = runPeriodic(dSeconds);
    std::printf("recording of %.0f s, ticks late by 0-8 ms with 150 ms stalls\n", dSeconds);
    std::printf("timeline pacing : video %.3f s, sound %.3f s, drift %+.2f pictures\n", ours.dVideoSeconds,
                ours.dSoundSeconds, ours.drift());
    std::printf("66 ms timer     : video %.3f s, sound %.3f s, drift %+.2f pictures\n", ref.dVideoSeconds,
                ref.dSoundSeconds, ref.drift());
    const double ratio = ref.drift() != 0.0 ? std::fabs(ours.drift()) / std::fabs(ref.drift()) : 0.0;
    std::printf("drift ratio (timeline / 66 ms timer): %.4f   goal: 0 pictures (|drift| < 1)\n", ratio);
    return std::fabs(ours.drift()) < 1.0 ? 0 : 1;
}
