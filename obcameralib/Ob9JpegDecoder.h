#ifndef OB9JPEGDECODER_H
#define OB9JPEGDECODER_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes Motion-JPEG frames to 32-bit pixels in the byte order A, R, G, B.
class Ob9JpegDecoder
{
public:
    Ob9JpegDecoder();
    ~Ob9JpegDecoder();
    Ob9JpegDecoder(const Ob9JpegDecoder&) = delete;
    Ob9JpegDecoder& operator=(const Ob9JpegDecoder&) = delete;

    // False for data that is not a whole JPEG picture; out then holds nothing useful.
    bool decode(const uint8_t* jpeg, size_t length, std::vector<uint8_t>* out, unsigned* width, unsigned* height);

private:
    void* m_handle;
};

#endif // OB9JPEGDECODER_H
