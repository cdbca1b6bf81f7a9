// Outside input of the UVC camera path: the reply block of the extension unit and the geometry and bytes of
// a presented video frame.
#include "ClFrameVideoSurface.h"
#include "ClUvcTunnel.h"

#include <QAbstractVideoBuffer>
#include <QVideoFrame>

#include <cstdint>
#include <cstring>

namespace {

// Hands out the input bytes as mapped memory, with a stride taken from the input that need not fit
// the width or format. mapMode reports the last map mode until unmap.
class FuzzBuffer : public QAbstractVideoBuffer
{
public:
    FuzzBuffer(const QByteArray& bytes, int stride) : QAbstractVideoBuffer(NoHandle), m_bytes(bytes), m_stride(stride)
    {
    }
    MapMode mapMode() const override { return m_mode; }
    uchar* map(MapMode mode, int* numBytes, int* bytesPerLine) override
    {
        m_mode = mode;
        *numBytes = m_bytes.size();
        *bytesPerLine = m_stride;
        return reinterpret_cast<uchar*>(m_bytes.data());
    }
    void unmap() override { m_mode = NotMapped; }

private:
    QByteArray m_bytes;
    int m_stride;
    MapMode m_mode = NotMapped;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reply block is capped at 4096 bytes, and replyText's result is fed back through
    // requestBlock.
    const QByteArray block(reinterpret_cast<const char*>(data), static_cast<int>(qMin<size_t>(size, 4096)));
    (void)ClUvcTunnel::replyText(block);
    (void)ClUvcTunnel::requestBlock(ClUvcTunnel::replyText(block));

    if (size < 7)
        return 0;
    // Width and height run from 0 to 63. The stride is bytes 2 and 3 read little-endian, modulo
    // 1024: 0x10 then 0x04 gives 0x0410 = 1040, and so 16.
    const int width = data[0] % 64;
    const int height = data[1] % 64;
    const int stride = (data[2] | (data[3] << 8)) % 1024;
    static const QVideoFrame::PixelFormat l_formats[] = {QVideoFrame::Format_RGB24, QVideoFrame::Format_RGB32,
                                                         QVideoFrame::Format_ARGB32, QVideoFrame::Format_RGB565};
    const QVideoFrame::PixelFormat format = l_formats[data[4] % 4];
    // Pixels are everything after byte 4, so a 7-byte input has only 2 pixel bytes, whatever the
    // geometry.
    const QByteArray pixels(reinterpret_cast<const char*>(data + 5), static_cast<int>(size - 5));
    QVideoFrame frame(new FuzzBuffer(pixels, stride), QSize(width, height), format);
    if (frame.map(QAbstractVideoBuffer::ReadOnly)) {
        const QImage img = ClFrameVideoSurface::copyMappedFrame(frame);
        // A copied image that is not null must have exactly the frame's size.
        if (!img.isNull() && img.size() != QSize(width, height))
            __builtin_trap();
        frame.unmap();
    }
    return 0;
}
