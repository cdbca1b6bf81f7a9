/*
 * Maps the UvcStreamFormats tables to the rows the camera panel shows, and back again. Table rows
 * become QVariantMaps for QML, and names or sizes are looked up to a row or a value. A camera's
 * offered configurations or list entries become a bit mask in which bit i stands for row i.
 * offeredIndex and offeredIndexOfInterval then turn a table row into its place among the offered
 * rows only, which is how a list holding just those rows is indexed.
 */
#include "StreamChoiceRows.h"

#include "JsonRpcResults.h"
#include "SettingKeys.h"
#include "UvcStreamFormats.h"

#include <QVariantMap>

namespace StreamChoiceRows {

namespace {

// Returned by sizeOfResolution when no row has the given name.
const QSize kDefaultSize(1280, 720);

} // namespace

QVariantList resolutionRows()
{
    QVariantList rows;
    // Rows keep the table's order, so list index i is row i, which every bit mask below relies on.
    for (const stStreamFormat& format : UvcStreamFormats::kFormats) {
        rows.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(format.name)},
                                {QStringLiteral("width"), format.width},
                                {QStringLiteral("height"), format.height},
                                {QStringLiteral("rate"), format.defaultRate}});
    }
    return rows;
}

QVariantList frameRateRows()
{
    QVariantList rows;
    for (const stStreamFrameRate& rate : UvcStreamFormats::kFrameRates) {
        rows.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(rate.name)},
                                {QStringLiteral("interval"), rate.interval}});
    }
    return rows;
}

QSize sizeOfResolution(const QString& name)
{
    QSize size = kDefaultSize;
    // No break: when two rows share a name, the later one wins.
    for (const stStreamFormat& format : UvcStreamFormats::kFormats) {
        if (name == QLatin1String(format.name))
            size = format.size();
    }
    return size;
}

long long intervalOfFrameRate(const QString& name)
{
    for (const stStreamFrameRate& rate : UvcStreamFormats::kFrameRates) {
        if (name == QLatin1String(rate.name))
            return rate.interval;
    }
    return SettingKeys::kUvcFrameInterval.def;
}

int rowOfSize(const QSize& size)
{
    const stStreamFormat* format = UvcStreamFormats::formatOfSize(size);
    // formatOfSize gives a pointer into kFormats or null; subtracting the table's start turns the
    // pointer into the row.
    return format ? int(format - UvcStreamFormats::kFormats) : -1;
}

int rowOfResolution(const QString& text)
{
    // A text that parses as a size is matched only by size, so a parsed size not in the table
    // gives -1. Names are tried only when the text does not parse.
    const QSize size = JsonRpcResults::frameSize(text);
    if (size.isValid())
        return rowOfSize(size);
    const QString name = text.trimmed();
    for (int i = 0; i < UvcStreamFormats::kFormatCount; ++i) {
        if (name == QLatin1String(UvcStreamFormats::kFormats[i].name))
            return i;
    }
    return -1;
}

int offeredIndex(int bits, int row)
{
    // Counts the set bits below row; row itself need not be set. Example: bits 0b1011 and row 3
    // give 2, since rows 0 and 1 are offered and row 2 is not.
    int index = 0;
    for (int i = 0; i < row; ++i)
        index += (bits >> i) & 1;
    return index;
}

int resolutionBits(const QList<stMEDIACONFIG>& configs)
{
    int bits = 0;
    for (const stMEDIACONFIG& config : configs) {
        const int row = rowOfSize(QSize(config.width, config.height));
        if (row >= 0)
            bits |= 1 << row;
    }
    return bits;
}

int resolutionBits(const QStringList& entries)
{
    int bits = 0;
    for (const QString& entry : entries) {
        const int row = rowOfResolution(entry);
        if (row >= 0)
            bits |= 1 << row;
    }
    return bits;
}

int frameRateBits(const QList<stMEDIACONFIG>& configs, QSize size)
{
    int bits = 0;
    for (const stMEDIACONFIG& config : configs) {
        // Only MJPEG configurations of exactly this size count, so a size offered only in another
        // media type gives 0.
        if (QSize(config.width, config.height) != size || config.mediaType != kMediaTypeMjpeg)
            continue;
        for (int k = 0; k < UvcStreamFormats::kFrameRateCount; ++k) {
            const long long interval = UvcStreamFormats::kFrameRates[k].interval;
            // One configuration can set two rows, one for each interval field; intervals that are
            // not in the table set nothing.
            if (interval == config.frameInterval || interval == config.frameInterval2)
                bits |= 1 << k;
        }
    }
    return bits;
}

int frameRateBitOfFps(int fps)
{
    // For 30 this builds "30fps", and only a row with exactly that name sets a bit.
    const QString name = QString::number(fps) + QLatin1String("fps");
    int bits = 0;
    for (int k = 0; k < UvcStreamFormats::kFrameRateCount; ++k) {
        if (name == QLatin1String(UvcStreamFormats::kFrameRates[k].name))
            bits |= 1 << k;
    }
    return bits;
}

int offeredIndexOfInterval(int bits, long long interval)
{
    for (int k = 0; k < UvcStreamFormats::kFrameRateCount; ++k) {
        // The first offered row with this interval decides; an interval found only in rows not set
        // in bits gives -1.
        if ((bits & (1 << k)) && UvcStreamFormats::kFrameRates[k].interval == interval)
            return offeredIndex(bits, k);
    }
    return -1;
}

} // namespace StreamChoiceRows
