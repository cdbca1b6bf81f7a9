// The JPEG marker walk that finds a picture's frame header, and the size patch.
#include "ClJpegHeader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray jpeg(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QSize found;
    const bool hasFrame = ClJpegHeader::readSize(jpeg, found);
    const QByteArray before = jpeg;
    const QSize wanted(1 + static_cast<int>(size % 65535), 1 + static_cast<int>((size * 7) % 65535));
    const bool written = ClJpegHeader::writeSize(jpeg, wanted);
    if (written != hasFrame || jpeg.size() != before.size())
        __builtin_trap();
    if (written) {
        QSize after;
        if (!ClJpegHeader::readSize(jpeg, after) || after != wanted)
            __builtin_trap();
    } else if (jpeg != before) {
        __builtin_trap();
    }
    // A headerless picture behind the fixed header always has its frame header.
    QByteArray withHeader = ClJpegHeader::withHeader(jpeg);
    if (!ClJpegHeader::writeSize(withHeader, wanted))
        __builtin_trap();
    return 0;
}
