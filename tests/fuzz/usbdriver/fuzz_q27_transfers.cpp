// The Q-27 presenter's picture chunks, stream frames, stream stop and replies, fed by a bus whose IN transfers
// are the fuzz input: byte 0 picks the command, then each IN transfer is a 16-bit little-endian length and
// that many bytes. When the input runs out, transfers fail as if the camera had gone.
#include "AbsUsbBackend.h"
#include "ClPresenterQ27.h"

#include <cstdint>
#include <cstring>

namespace {
class FuzzDevice : public AbsUsbDevice
{
public:
    FuzzDevice(const uint8_t* data, size_t size) : bytes(data), left(size) {}

    int activeConfiguration() override { return 1; }
    int firstConfigurationValue() override { return 1; }
    UsbStatus setConfiguration(int) override { return UsbStatus::Ok; }
    UsbStatus claimInterface(int) override { return UsbStatus::Ok; }
    void releaseInterface(int) override {}
    UsbStatus setAltSetting(int, int) override { return UsbStatus::Ok; }
    UsbStatus endpoints(int, int, QVector<UsbEndpoint>* out) override
    {
        *out = {UsbEndpoint{0x01, 2}, UsbEndpoint{0x81, 2}, UsbEndpoint{0x02, 2}, UsbEndpoint{0x82, 2}};
        return UsbStatus::Ok;
    }
    UsbStatus clearHalt(quint8) override { return UsbStatus::Ok; }
    UsbStatus bulkTransfer(quint8 endpoint, unsigned char* data, int length, int* transferred,
                           unsigned int) override
    {
        *transferred = 0;
        if (!(endpoint & 0x80)) {
            *transferred = length;
            return UsbStatus::Ok;
        }
        if (left < 2)
            return UsbStatus::NoDevice;
        const size_t want = bytes[0] | (size_t(bytes[1]) << 8);
        bytes += 2;
        left -= 2;
        const size_t n = std::min({want, left, size_t(length)});
        std::memcpy(data, bytes, n);
        bytes += n;
        left -= n;
        *transferred = static_cast<int>(n);
        return UsbStatus::Ok;
    }
    UsbStatus reenumerate() override { return UsbStatus::Ok; }
    int watchRemoval(std::function<void()>) override { return 1; }
    void unwatchRemoval(int) override {}

private:
    const uint8_t* bytes;
    size_t left;
};

class FuzzBus : public AbsUsbBackend
{
public:
    FuzzBus(const uint8_t* data, size_t size) : bytes(data), length(size) {}
    UsbStatus listDevices(QVector<DeviceId>* out) override
    {
        *out = {DeviceId{0x09A1, 0x001D}};
        return UsbStatus::Ok;
    }
    std::unique_ptr<AbsUsbDevice> openFirst(quint16, quint16, UsbStatus*) override
    {
        return std::make_unique<FuzzDevice>(bytes, length);
    }

private:
    const uint8_t* bytes;
    size_t length;
};

const int kCommands[] = {600, 611, 612, 100, 702, 800, 801, 805, 806, 904, 991};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int number = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
    FuzzBus bus(data + 1, size - 1);
    ClPresenterQ27 presenter(ClPresenterQ27::kKey, nullptr);
    presenter.setUsbBackend(&bus);
    presenter.setTransferTimeout(1);
    if (presenter.open() != 0)
        __builtin_trap();
    QVariant parameter = number == 702 ? QVariant(QByteArray()) : QVariant();
    presenter.CommandPresenter(number, parameter);
    return 0;
}
