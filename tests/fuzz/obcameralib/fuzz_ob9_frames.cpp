// Frames from the camera's stream, decoded to A, R, G, B bytes, on any bytes.
#include "Ob9JpegDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Ob9JpegDecoder l_decoder;
    std::vector<uint8_t> out;
    unsigned w = 0, h = 0;
    if (l_decoder.decode(data, size, &out, &w, &h) && out.size() != size_t(w) * h * 4)
        __builtin_trap();
    return 0;
}
