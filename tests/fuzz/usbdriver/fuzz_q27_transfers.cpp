// The Q-27 presenter's picture chunks, stream frames, stream stop and replies, fed by a bus whose IN transfers
// come from the fuzz input: byte 0 picks the command, then each IN transfer is a 16-bit little-endian length
// and that many bytes. When the input runs out, reads time out.
#include "ClPresenterQ27.h"
#include "ReplayUsbBus.h"

#include <cstdint>

namespace {
const int kCommands[] = {600, 611, 612, 100, 702, 800, 801, 805, 806, 904, 991};

QList<QByteArray> transfersOf(const uint8_t* data, size_t size)
{
    QList<QByteArray> reads;
    size_t pos = 0;
    while (pos + 2 <= size) {
        const size_t want = data[pos] | (size_t(data[pos + 1]) << 8);
        pos += 2;
        const size_t n = std::min(want, size - pos);
        reads << QByteArray(reinterpret_cast<const char*>(data + pos), static_cast<int>(n));
        pos += n;
    }
    return reads;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int number = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
    ReplayUsbBus bus(0x001D, true, transfersOf(data + 1, size - 1));
    ClPresenterQ27 presenter(ClPresenterQ27::kKey, nullptr);
    presenter.setUsbBackend(&bus);
    presenter.setTransferTimeout(1);
    if (presenter.open() != 0)
        __builtin_trap();
    QVariant parameter = number == 702 ? QVariant(QByteArray()) : QVariant();
    presenter.CommandPresenter(number, parameter);
    return 0;
}
