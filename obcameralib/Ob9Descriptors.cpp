/*
 * Walks a UVC configuration descriptor one descriptor at a time, in three stages: it finds the
 * video-class interface association, counts interface descriptors up to the second, then collects
 * MJPEG frame sizes from class-specific descriptors until the format's frame count is reached.
 */
#include "Ob9Descriptors.h"

#include <algorithm>

namespace {

constexpr uint8_t DT_INTERFACE = 0x04;
constexpr uint8_t DT_INTERFACE_ASSOCIATION = 0x0B;
constexpr uint8_t DT_CS_INTERFACE = 0x24;
constexpr uint8_t VS_FORMAT_MJPEG = 0x06;
constexpr uint8_t VS_FRAME_MJPEG = 0x07;
constexpr uint8_t CC_VIDEO = 14;

uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

bool Ob9Descriptors::mjpegSizes(const uint8_t* bytes, size_t length, std::vector<Size>* sizes,
                                const std::function<void(uint32_t, uint32_t)>& onSize)
{
    sizes->clear();
    if (!bytes || length < 4)
        return false;
    // The walk never goes past the configuration's own total length.
    const size_t total = std::min<size_t>(length, le16(bytes + 2));
    enum { SeekAssociation, SeekStreaming, InStreaming } stage = SeekAssociation;
    int interfacesSeen = 0;
    bool haveTable = false;
    size_t wanted = 0;

    for (size_t pos = 0; pos + 2 <= total;) {
        const uint8_t len = bytes[pos];
        // A length below 2 would never move pos forward, and one running past total would read
        // outside; either ends the walk with what was read so far.
        if (len < 2 || pos + len > total)
            break;
        const uint8_t* d = bytes + pos;
        const uint8_t type = d[1];
        pos += len;

        if (stage == SeekAssociation) {
            if (type == DT_INTERFACE_ASSOCIATION && len > 4 && d[4] == CC_VIDEO)
                stage = SeekStreaming;
            continue;
        }
        if (stage == SeekStreaming) {
            if (type == DT_INTERFACE && ++interfacesSeen == 2)
                stage = InStreaming;
            continue;
        }
        if (type != DT_CS_INTERFACE || len < 3)
            continue;
        if (d[2] == VS_FORMAT_MJPEG && len > 4) {
            // A second MJPEG format, met only while the first still lacks frames, throws away the
            // sizes read so far.
            sizes->clear();
            haveTable = true;
            wanted = d[4];
        } else if (d[2] == VS_FRAME_MJPEG && haveTable && len >= 9) {
            const uint32_t width = le16(d + 5);
            const uint32_t height = le16(d + 7);
            sizes->emplace_back(width, height);
            if (onSize)
                onSize(width, height);
        }
        // Stops once bNumFrameDescriptors sizes are held; a count of 0 stops at the format itself
        // and returns true with no sizes.
        if (haveTable && sizes->size() >= wanted)
            break;
    }
    return haveTable;
}
