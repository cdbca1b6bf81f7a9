/*
 * A USB port over libusb. open finds the device by bus and address, claims one interface, and
 * describes the last endpoint of that interface's first alternate setting as the port's pipe.
 * transfer runs one interrupt transfer synchronously by pumping the shared context's events until
 * the completion callback sets a flag. cancel, which may run on another thread, marks the port
 * cancelled and cancels the transfer in flight, with m_mutex guarding both. readReportDescriptor
 * opens the device only for the length of one request. One process-wide context serves them all.
 */
#include "ClSrsLibusbPort.h"

#include "ClIoReturnMap.h"

#include <algorithm>
#include <libusb.h>

namespace {

// The library's own libusb context, made on first use.
libusb_context* context()
{
    // Made on first use and ended with libusb_exit at program end. If init fails the context is
    // null, and every open then reports no device.
    struct Holder
    {
        Holder()
        {
            if (libusb_init(&ctx) != LIBUSB_SUCCESS)
                ctx = nullptr;
        }
        ~Holder()
        {
            if (ctx)
                libusb_exit(ctx);
        }
        libusb_context* ctx = nullptr;
    };
    static Holder l_holder;
    return l_holder.ctx;
}

uint8_t intervalMs(const libusb_endpoint_descriptor& ep, int speed)
{
    // At high speed, bInterval is an exponent counting 125-microsecond microframes,
    // 2^(bInterval-1). For example, 4 gives 8 microframes, which is 1 ms, and 7 gives 64, which is
    // 8 ms. Under 8 microframes rounds up to 1 ms, and 16 gives 4096 ms, capped at 255.
    if (speed >= LIBUSB_SPEED_HIGH && ep.bInterval >= 1 && ep.bInterval <= 16) {
        const unsigned microframes = 1u << (ep.bInterval - 1);
        return static_cast<uint8_t>(microframes >= 8 ? std::min(255u, microframes / 8) : 1);
    }
    // At lower speeds bInterval is already in milliseconds, and values outside 1 to 16 are passed
    // through as they are.
    return ep.bInterval;
}

libusb_device_handle* openDevice(uint8_t bus, uint8_t address, IOReturn* why)
{
    libusb_context* ctx = context();
    *why = kIOReturnNoDevice;
    if (!ctx)
        return nullptr;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(ctx, &list);
    libusb_device_handle* handle = nullptr;
    for (ssize_t i = 0; i < count; ++i) {
        if (libusb_get_bus_number(list[i]) != bus || libusb_get_device_address(list[i]) != address)
            continue;
        const int rc = libusb_open(list[i], &handle);
        *why = ClIoReturnMap::fromLibusb(rc);
        if (rc != LIBUSB_SUCCESS)
            handle = nullptr;
        break;
    }
    // A negative count means the list was never made, so there is nothing to free. The opened
    // handle holds its own reference to the device.
    if (count >= 0)
        libusb_free_device_list(list, 1);
    return handle;
}

// user_data points at transfer's local completed flag. That flag outlives the callback because
// transfer waits for it.
void LIBUSB_CALL onTransferDone(libusb_transfer* transfer)
{
    *static_cast<int*>(transfer->user_data) = 1;
}

} // namespace

ClSrsLibusbPort::ClSrsLibusbPort(libusb_device_handle* handle, uint8_t interfaceNumber, SrsPipeInfo pipe,
                                 uint8_t endpoint)
    : m_handle(handle)
    , m_interface(interfaceNumber)
    , m_pipe(pipe)
    , m_endpoint(endpoint)
{
}

std::unique_ptr<AbsSrsUsbPort> ClSrsLibusbPort::open(uint8_t bus, uint8_t address, uint8_t interfaceNumber,
                                                     IOReturn* why)
{
    libusb_device_handle* handle = openDevice(bus, address, why);
    if (!handle)
        return nullptr;
    // The kernel driver is detached automatically so that the claim can succeed.
    libusb_set_auto_detach_kernel_driver(handle, 1);
    int rc = libusb_claim_interface(handle, interfaceNumber);
    if (rc != LIBUSB_SUCCESS) {
        *why = ClIoReturnMap::fromLibusb(rc);
        libusb_close(handle);
        return nullptr;
    }
    libusb_config_descriptor* config = nullptr;
    rc = libusb_get_active_config_descriptor(libusb_get_device(handle), &config);
    SrsPipeInfo pipe;
    uint8_t endpoint = 0;
    // Checking rc in the loop condition keeps a failed descriptor read from touching a null
    // config.
    for (int i = 0; rc == LIBUSB_SUCCESS && i < config->bNumInterfaces; ++i) {
        const libusb_interface& iface = config->interface[i];
        if (iface.num_altsetting < 1 || iface.altsetting[0].bInterfaceNumber != interfaceNumber)
            continue;
        const libusb_interface_descriptor& alt = iface.altsetting[0];
        // Every endpoint in turn: the last one is the port's pipe.
        for (int e = 0; e < alt.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor& ep = alt.endpoint[e];
            // pipeIndex counts from 1, so 0 afterwards means the interface has no endpoint.
            pipe.pipeIndex = static_cast<uint8_t>(e + 1);
            // Bit 0x80 of the address is the direction, the low four bits are the number, and the
            // low two bits of bmAttributes are the transfer type.
            pipe.direction = (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) ? 1 : 0;
            pipe.number = ep.bEndpointAddress & 0x0F;
            pipe.transferType = ep.bmAttributes & 0x03;
            pipe.maxPacketSize = ep.wMaxPacketSize;
            pipe.interval = intervalMs(ep, libusb_get_device_speed(libusb_get_device(handle)));
            endpoint = ep.bEndpointAddress;
        }
    }
    if (config)
        libusb_free_config_descriptor(config);
    // On failure the interface is released before the handle is closed, which is the reverse of
    // the opening order.
    if (rc != LIBUSB_SUCCESS || pipe.pipeIndex == 0) {
        *why = rc != LIBUSB_SUCCESS ? ClIoReturnMap::fromLibusb(rc) : kIOReturnNoDevice;
        libusb_release_interface(handle, interfaceNumber);
        libusb_close(handle);
        return nullptr;
    }
    *why = kIOReturnSuccess;
    return std::unique_ptr<AbsSrsUsbPort>(new ClSrsLibusbPort(handle, interfaceNumber, pipe, endpoint));
}

// The HID descriptor (type 0x21) among the interface's class descriptors names the report descriptor's length
// (bytes 7 and 8) when its first class descriptor (byte 6) is a report (0x22).
IOReturn ClSrsLibusbPort::readReportDescriptor(uint8_t bus, uint8_t address, uint8_t interfaceNumber,
                                               std::vector<uint8_t>* bytes)
{
    IOReturn why = kIOReturnNoDevice;
    libusb_device_handle* handle = openDevice(bus, address, &why);
    if (!handle)
        return why;
    libusb_config_descriptor* config = nullptr;
    int rc = libusb_get_active_config_descriptor(libusb_get_device(handle), &config);
    uint16_t length = 0;
    for (int i = 0; rc == LIBUSB_SUCCESS && i < config->bNumInterfaces; ++i) {
        const libusb_interface& iface = config->interface[i];
        if (iface.num_altsetting < 1 || iface.altsetting[0].bInterfaceNumber != interfaceNumber)
            continue;
        const unsigned char* extra = iface.altsetting[0].extra;
        const int extraLength = iface.altsetting[0].extra_length;
        // Steps through descriptors by their length byte. It stops when fewer than two bytes
        // remain or a length is below 2, which would never advance.
        for (int at = 0; at + 1 < extraLength && extra[at] >= 2; at += extra[at]) {
            // The bytes 09 21 xx xx xx xx 22 40 00 give a length of 0x0040, which is 64.
            if (extra[at + 1] == 0x21 && extra[at] >= 9 && at + 9 <= extraLength && extra[at + 6] == 0x22) {
                length = static_cast<uint16_t>(extra[at + 7] | (extra[at + 8] << 8));
                break;
            }
        }
    }
    if (config)
        libusb_free_config_descriptor(config);
    // Without a usable HID descriptor, the result is "not ready".
    IOReturn result = rc != LIBUSB_SUCCESS ? ClIoReturnMap::fromLibusb(rc) : kIOReturnNotReady;
    if (length > 0) {
        bytes->assign(length, 0);
        // 0x81 is device-to-host, standard, to the interface. The report type 0x22 is in the high
        // byte of wValue, and the request waits 1000 ms.
        rc = libusb_control_transfer(handle, 0x81, LIBUSB_REQUEST_GET_DESCRIPTOR, 0x2200, interfaceNumber,
                                     bytes->data(), length, 1000);
        // A short answer trims the buffer. Zero bytes counts as an error.
        if (rc > 0) {
            bytes->resize(static_cast<size_t>(rc));
            result = kIOReturnSuccess;
        } else {
            result = rc == 0 ? kIOReturnError : ClIoReturnMap::fromLibusb(rc);
        }
    }
    libusb_close(handle);
    return result;
}

ClSrsLibusbPort::~ClSrsLibusbPort()
{
    libusb_release_interface(m_handle, m_interface);
    libusb_close(m_handle);
}

// Blocks until the transfer ends. transferred holds the bytes moved, even when the status is an
// error.
IOReturn ClSrsLibusbPort::transfer(uint8_t* buffer, uint32_t size, uint32_t timeoutMs, uint32_t* transferred)
{
    *transferred = 0;
    libusb_transfer* t = libusb_alloc_transfer(0);
    if (!t)
        return kIOReturnError;
    int completed = 0;
    libusb_fill_interrupt_transfer(t, m_handle, m_endpoint, buffer, static_cast<int>(size), onTransferDone, &completed,
                                   timeoutMs);
    {
        // Checking the flag and submitting under the lock means a cancel either aborts the
        // transfer before it is submitted or finds it in m_inFlight. Once cancelled, the port
        // aborts every later transfer.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_cancelled) {
            libusb_free_transfer(t);
            return kIOReturnAborted;
        }
        const int rc = libusb_submit_transfer(t);
        if (rc != LIBUSB_SUCCESS) {
            libusb_free_transfer(t);
            return ClIoReturnMap::fromLibusb(rc);
        }
        m_inFlight = t;
    }
    // libusb ends the transfer at its time-out; a cancel ends it earlier.
    while (!completed) {
        // Events are pumped in 100 ms slices. An error other than an interrupt or a timeout
        // cancels the transfer, and the loop still waits for the callback.
        timeval tv{0, 100000};
        const int rc = libusb_handle_events_timeout_completed(context(), &tv, &completed);
        if (rc != LIBUSB_SUCCESS && rc != LIBUSB_ERROR_INTERRUPTED && rc != LIBUSB_ERROR_TIMEOUT)
            libusb_cancel_transfer(t);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Cleared before the free, so cancel never touches a freed transfer.
        m_inFlight = nullptr;
    }
    *transferred = static_cast<uint32_t>(t->actual_length);
    const IOReturn result = ClIoReturnMap::fromTransferStatus(t->status);
    // Clearing the halt lets the next transfer on this endpoint go through.
    if (result == kIOUSBPipeStalled)
        libusb_clear_halt(m_handle, m_endpoint);
    libusb_free_transfer(t);
    return result;
}

void ClSrsLibusbPort::cancel()
{
    // Setting the flag under the lock also stops any transfer not yet submitted.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled = true;
    if (m_inFlight)
        libusb_cancel_transfer(m_inFlight);
}
