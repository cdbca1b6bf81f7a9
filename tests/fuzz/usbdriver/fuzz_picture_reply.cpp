// A camera's answer to a picture request, as it arrives on the pipe: the reply block and the segments.
// Input: one byte choosing the camera (even: Q-3t, headerless; odd: Q-3zx, whole JPEG), then transfers,
// each a 2-byte little-endian length and that many bytes.
#include "ClPresenterQ3t.h"
#include "ClPresenterQ3zx.h"
#include "ReplayUsbBus.h"

#include <QVariant>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool q3zx = (data[0] & 1) != 0;
    QList<QByteArray> transfers;
    size_t i = 1;
    while (i + 2 <= size) {
        const size_t n = std::min<size_t>(data[i] | (data[i + 1] << 8), size - i - 2);
        transfers << QByteArray(reinterpret_cast<const char*>(data + i + 2), static_cast<int>(n));
        i += 2 + n;
    }
    ReplayUsbBus bus(q3zx ? 0x0015 : 0x000E, q3zx, transfers);
    std::unique_ptr<ClDeviceInfo> presenter;
    if (q3zx)
        presenter = std::make_unique<ClPresenterQ3zx>(0x09A10015, nullptr);
    else
        presenter = std::make_unique<ClPresenterQ3t>(0x09A1000E, nullptr);
    presenter->setUsbBackend(&bus);
    if (presenter->open() != 0)
        __builtin_trap();
    QVariant picture;
    const int rc = presenter->CommandPresenter(100, picture);
    if (rc == 0) {
        QVariant bytes;
        presenter->CommandPresenter(102, bytes);
        if (!picture.toByteArray().startsWith("\xFF\xD8") || bytes.toInt() != picture.toByteArray().size())
            __builtin_trap();
    } else if (rc != -4 && rc != -13 && rc != -255) {
        __builtin_trap();
    }
    return 0;
}
