#ifndef OB9DESCRIPTORS_H
#define OB9DESCRIPTORS_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The Motion-JPEG frame sizes of a UVC camera, read from its configuration descriptor: after the first interface
// association of the video class, the second interface descriptor is the VideoStreaming interface; its MJPEG
// format descriptor gives the number of frames, and each MJPEG frame descriptor a width and a height.
class Ob9Descriptors
{
public:
    using Size = std::pair<uint32_t, uint32_t>;

    // False when no MJPEG format was found. onSize is told every size as it is read.
    static bool mjpegSizes(const uint8_t* bytes, size_t length, std::vector<Size>* sizes,
                           const std::function<void(uint32_t, uint32_t)>& onSize = nullptr);
};

#endif // OB9DESCRIPTORS_H
