// The AVI walk of the thumbnails over arbitrary files: it must stay inside the input and end.
#include "AviFirstFrame.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const QByteArray jpg = aviFirstFrameJpeg(file);
    if (jpg.size() > bytes.size())
        __builtin_trap();
    return 0;
}
