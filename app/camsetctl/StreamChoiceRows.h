#ifndef STREAMCHOICEROWS_H
#define STREAMCHOICEROWS_H

#include "ClUvcTypes.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rows of stream formats and frame rates the camera-setting panel offers (UvcStreamFormats, bit i is row i): the
// tables as QML reads them, the rows a camera offers as bits, and the place of a row among those offered.
namespace StreamChoiceRows {

// The resolution rows ({name, width, height, rate}) and frame-rate rows ({name, interval in 100 ns}).
QVariantList resolutionRows();
QVariantList frameRateRows();

// The size of the last row named so (1280 x 720 when none); the interval of the row named so (that of 15 fps, the
// stored setting's default, when none).
QSize sizeOfResolution(const QString& name);
long long intervalOfFrameRate(const QString& name);

// The row of a frame size; -1 for a size not listed.
int rowOfSize(const QSize& size);
// The row of a resolution given as "WIDTHxHEIGHT" or by its name; -1 when none.
int rowOfResolution(const QString& text);
// The place of row among the rows set in bits, counted from 0.
int offeredIndex(int bits, int row);

// The resolution rows of the configurations' sizes, as bits.
int resolutionBits(const QList<stMEDIACONFIG>& configs);
// The resolution rows of a camera's list entries (sizes or names), as bits.
int resolutionBits(const QStringList& entries);
// Bit k set when a configuration of that size and of the accepted media type has frame-rate row k as one of its two
// intervals.
int frameRateBits(const QList<stMEDIACONFIG>& configs, QSize size);
// The frame-rate row of so many frames per second, as a bit; 0 when none.
int frameRateBitOfFps(int fps);
// The place among the rows set in bits of the row with this interval; -1 when none of them has it.
int offeredIndexOfInterval(int bits, long long interval);

// The media type the panel chooses and offers frame rates of: MJPEG.
constexpr int kMediaTypeMjpeg = 3;

} // namespace StreamChoiceRows

#endif // STREAMCHOICEROWS_H
