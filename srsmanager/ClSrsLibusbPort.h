#ifndef CLSRSLIBUSBPORT_H
#define CLSRSLIBUSBPORT_H

#include "SrsSeams.h"

#include <mutex>

struct libusb_device_handle;
struct libusb_transfer;

// One HID interface of the receiver, claimed through libusb (the kernel's HID driver is detached while claimed);
// interrupt transfers on its last endpoint. The caller's thread handles libusb's events while it waits.
class ClSrsLibusbPort : public AbsSrsUsbPort
{
public:
    static std::unique_ptr<AbsSrsUsbPort> open(uint8_t bus, uint8_t address, uint8_t interfaceNumber, IOReturn* why);
    // The interface's HID report descriptor, read from the device with GET_DESCRIPTOR (needs the interface free of
    // other drivers: the kernel claims it for the request).
    static IOReturn readReportDescriptor(uint8_t bus, uint8_t address, uint8_t interfaceNumber,
                                         std::vector<uint8_t>* bytes);
    ~ClSrsLibusbPort() override;

    SrsPipeInfo pipe() const override { return m_pipe; }
    IOReturn transfer(uint8_t* buffer, uint32_t size, uint32_t timeoutMs, uint32_t* transferred) override;
    void cancel() override;

private:
    ClSrsLibusbPort(libusb_device_handle* handle, uint8_t interfaceNumber, SrsPipeInfo pipe, uint8_t endpoint);

    libusb_device_handle* m_handle;
    uint8_t m_interface;
    SrsPipeInfo m_pipe;
    uint8_t m_endpoint;
    std::mutex m_mutex; // guards m_inFlight and m_cancelled
    libusb_transfer* m_inFlight = nullptr;
    bool m_cancelled = false;
};

#endif // CLSRSLIBUSBPORT_H
