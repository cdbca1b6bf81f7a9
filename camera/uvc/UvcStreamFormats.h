#ifndef UVCSTREAMFORMATS_H
#define UVCSTREAMFORMATS_H

#include <QSize>
#include <QString>

#include <iterator>

// A frame size a camera may offer: its name, its size and the frame rate the live view assumes for it.
struct stStreamFormat
{
    const char* name;
    int width;
    int height;
    int defaultRate;

    QSize size() const { return QSize(width, height); }
};

// A frame rate offered for choice: its name and its frame interval in 100 ns.
struct stStreamFrameRate
{
    const char* name;
    long long interval;
};

// The stream formats and frame rates, in the order of the choice bits (bit i is row i). Display texts are the
// windows' own; they are keyed by the names here.
namespace UvcStreamFormats {

inline constexpr stStreamFormat kFormats[] = {
    {"VGA", 640, 480, 30},   {"XGA", 1024, 768, 30},   {"720P", 1280, 720, 30},   {"WXGA", 1280, 800, 30},
    {"QVGA", 1280, 960, 30}, {"SXGA", 1280, 1024, 30}, {"1080P", 1920, 1080, 30}, {"3.0M", 2048, 1536, 21},
    {"4K", 3840, 2160, 5},   {"13.0M", 4160, 3120, 3},
};
inline constexpr int kFormatCount = int(std::size(kFormats));

inline constexpr stStreamFrameRate kFrameRates[] = {
    {"15fps", 666666}, {"30fps", 333333}, {"60fps", 166666}, {"18fps", 555555}, {"21fps", 476190},
};
inline constexpr int kFrameRateCount = int(std::size(kFrameRates));

// The format of a frame size; null for a size not listed.
inline const stStreamFormat* formatOfSize(const QSize& size)
{
    for (const stStreamFormat& format : kFormats) {
        if (format.size() == size)
            return &format;
    }
    return nullptr;
}

} // namespace UvcStreamFormats

#endif // UVCSTREAMFORMATS_H
