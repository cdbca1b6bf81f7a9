#ifndef RTSPBENCHTOOLS_H
#define RTSPBENCHTOOLS_H

#include "BenchTools.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <ctime>
#include <vector>

class SimRtspProcess;

// What the RTSP benchmarks share: clocks and statistics, the capture clock the simulated RTSP server stamps into
// its pictures (pxg-simrtsp --stamp), and the reference decode of a stream's pictures.
namespace rtspbench {

double nowMs(clockid_t clock);
using benchtools::median;
using benchtools::percentile;
using benchtools::spread;

// The capture clock (CLOCK_MONOTONIC, microseconds, low 32 bits) in the top bands of the picture; false when the
// two bands disagree.
bool readStamp(const QImage& image, quint32* stamp);
// Milliseconds from the stamped capture clock to atMs (CLOCK_MONOTONIC); false when the stamp is unreadable.
bool stampAgeMs(const QImage& image, double atMs, double* ageMs);

// When the pictures of decodeTimesMs are decoded: each as it is read (a decoder that keeps up with the stream
// and waits for the next picture), or all after reading them, one after the other (a decoder that is never
// idle, as one that falls behind the stream).
enum class DecodeTiming { AsRead, BackToBack };

// Milliseconds of each decode and RGB 24 conversion of the stream's first pictures, as the decode thread does
// them; empty when the stream cannot be read.
std::vector<double> decodeTimesMs(const QString& url, int frames, DecodeTiming timing = DecodeTiming::AsRead);

// The machine's load average over the last minute.
double loadAverage();

// Readies a benchmark run inside the namespace harness: video only, FFmpeg's network layer up. False, with the
// usage printed, outside the harness.
bool prepareHarness(const char* program);
// Starts the simulated RTSP server with the given arguments; false, with a message, when it does not start.
bool startServer(SimRtspProcess& server, const QStringList& args);

} // namespace rtspbench

#endif // RTSPBENCHTOOLS_H
