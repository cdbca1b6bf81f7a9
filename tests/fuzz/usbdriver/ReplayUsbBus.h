/*
 * Serves one device of vendor 0x09A1 and the chosen product through the backend interface.
 * openFirst hands out a Device that keeps a pointer back to the bus, so every device opened from
 * it reads from the same reply list, and the bus must outlive them. The device's configuration,
 * interface, halt and re-enumeration calls report success without doing anything.
 */
#ifndef REPLAYUSBBUS_H
#define REPLAYUSBBUS_H

#include "AbsUsbBackend.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstring>
#include <memory>

// A bus with one camera that takes every write and answers reads with a fixed list of transfers (an empty
// entry is a zero-length transfer); when the list runs out, reads time out.
class ReplayUsbBus : public AbsUsbBackend
{
public:
    ReplayUsbBus(quint16 productId, bool twoPairs, QList<QByteArray> reads)
        : product(productId)
        , pairs(twoPairs)
        , replies(std::move(reads))
    {
    }

    UsbStatus listDevices(QVector<DeviceId>* out) override
    {
        *out = {DeviceId{0x09A1, product}};
        return UsbStatus::Ok;
    }

    std::unique_ptr<AbsUsbDevice> openFirst(quint16 vendorId, quint16 productId, UsbStatus* why) override
    {
        // Any other vendor or product gets no device; why is written only when the caller passed a
        // pointer.
        if (vendorId != 0x09A1 || productId != product) {
            if (why)
                *why = UsbStatus::NoDevice;
            return nullptr;
        }
        return std::make_unique<Device>(this);
    }

private:
    class Device : public AbsUsbDevice
    {
    public:
        explicit Device(ReplayUsbBus* b) : bus(b) {}
        int activeConfiguration() override { return 1; }
        int firstConfigurationValue() override { return 1; }
        UsbStatus setConfiguration(int) override { return UsbStatus::Ok; }
        UsbStatus claimInterface(int) override { return UsbStatus::Ok; }
        void releaseInterface(int) override {}
        UsbStatus setAltSetting(int, int) override { return UsbStatus::Ok; }
        // One OUT/IN pair at 0x01 and 0x81, plus a second pair at 0x02 and 0x82 when the bus was
        // built with twoPairs.
        UsbStatus endpoints(int, int, QVector<UsbEndpoint>* out) override
        {
            *out = {UsbEndpoint{0x01, 2}, UsbEndpoint{0x81, 2}};
            if (bus->pairs)
                *out << UsbEndpoint{0x02, 2} << UsbEndpoint{0x82, 2};
            return UsbStatus::Ok;
        }
        UsbStatus clearHalt(quint8) override { return UsbStatus::Ok; }
        UsbStatus bulkTransfer(quint8 endpoint, unsigned char* data, int length, int* transferred,
                               unsigned int) override
        {
            // An address without bit 7 set is an OUT endpoint, so the whole length counts as sent.
            if (!(endpoint & 0x80)) {
                *transferred = length;
                return UsbStatus::Ok;
            }
            if (bus->replies.isEmpty())
                return UsbStatus::Timeout;
            QByteArray& front = bus->replies.first();
            // An entry longer than the buffer spreads over several reads: a 100-byte entry read
            // with length 64 copies 64 and keeps 36 at the front, and the next read copies those
            // 36 and drops the entry. A zero-length entry gives transferred 0 and is removed.
            const int n = std::min(length, front.size());
            if (n > 0)
                std::memcpy(data, front.constData(), static_cast<size_t>(n));
            *transferred = n;
            if (n == front.size())
                bus->replies.removeFirst();
            else
                front.remove(0, n);
            return UsbStatus::Ok;
        }
        UsbStatus reenumerate() override { return UsbStatus::Ok; }
        // Returns 0 and ignores the callback, so removal is never reported.
        int watchRemoval(std::function<void()>) override { return 0; }
        void unwatchRemoval(int) override {}

    private:
        ReplayUsbBus* bus;
    };

    quint16 product;
    bool pairs;
    QList<QByteArray> replies;
};

#endif // REPLAYUSBBUS_H
