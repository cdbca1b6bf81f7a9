/*
 * Wraps one TurboJPEG decompressor handle for the object's lifetime; decode reads the header,
 * bounds the size, sizes the output and decompresses straight into it with the fast DCT.
 */
#include "Ob9JpegDecoder.h"

#include <turbojpeg.h>

namespace {
// Bound on a frame's side: larger headers come from damaged data.
constexpr int kMaxSide = 4096;
} // namespace

// A failed init leaves the handle null, and decode then always returns false.
Ob9JpegDecoder::Ob9JpegDecoder() : m_handle(tjInitDecompress()) {}

Ob9JpegDecoder::~Ob9JpegDecoder()
{
    if (m_handle)
        tjDestroy(m_handle);
}

bool Ob9JpegDecoder::decode(const uint8_t* jpeg, size_t length, std::vector<uint8_t>* out, unsigned* width,
                            unsigned* height)
{
    if (!m_handle || !jpeg || length == 0)
        return false;
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(m_handle, jpeg, static_cast<unsigned long>(length), &w, &h, &subsampling, &colorspace) != 0)
        return false;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return false;
    // Four bytes per pixel: 640 by 480 gives 1,228,800 bytes, and kMaxSide bounds this at 4096 by
    // 4096 by 4.
    out->resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (tjDecompress2(m_handle, jpeg, static_cast<unsigned long>(length), out->data(), w, w * 4, h, TJPF_ARGB,
                      TJFLAG_FASTDCT)
        != 0) {
        // A warning (a damaged but decodable frame) still gives a picture.
        if (tjGetErrorCode(m_handle) != TJERR_WARNING)
            return false;
    }
    *width = static_cast<unsigned>(w);
    *height = static_cast<unsigned>(h);
    return true;
}
