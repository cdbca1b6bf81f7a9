/*
 * Implements the bus interface over libusb. Both calls take the device list from the shared
 * ClUsbContext context, read each device descriptor, skip those that cannot be read, and free the
 * list before returning. listDevices reports every readable pair of ids, while openFirst opens
 * only the first match and hands its handle to a ClLibusbDevice, which owns it from then on.
 * libusb error codes become UsbStatus through ClLibusbDevice::status.
 */
#include "ClLibusbBackend.h"

#include "ClLibusbDevice.h"
#include "ClUsbContext.h"

#include <QDebug>

#include <libusb.h>

ClLibusbBackend* ClLibusbBackend::instance()
{
    // One backend per process, built on the first call.
    static ClLibusbBackend l_backend;
    return &l_backend;
}

UsbStatus ClLibusbBackend::listDevices(QVector<DeviceId>* out)
{
    // Cleared first, so a failure leaves an empty list rather than stale ids.
    out->clear();
    libusb_context* ctx = ClUsbContext::instance()->context();
    if (!ctx)
        return UsbStatus::Error;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(ctx, &list);
    if (count < 0)
        return ClLibusbDevice::status(static_cast<int>(count));
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor desc{};
        if (libusb_get_device_descriptor(list[i], &desc) == LIBUSB_SUCCESS)
            out->append(DeviceId{desc.idVendor, desc.idProduct});
    }
    // Passing 1 drops the list's device references; an open handle keeps its own.
    libusb_free_device_list(list, 1);
    return UsbStatus::Ok;
}

std::unique_ptr<AbsUsbDevice> ClLibusbBackend::openFirst(quint16 vendorId, quint16 productId, UsbStatus* why)
{
    UsbStatus dummy;
    // why is optional; when it is null, results go to a local.
    UsbStatus& result = why ? *why : dummy;
    // NoDevice stays the answer when nothing matches.
    result = UsbStatus::NoDevice;
    libusb_context* ctx = ClUsbContext::instance()->context();
    if (!ctx) {
        result = UsbStatus::Error;
        return nullptr;
    }
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(ctx, &list);
    if (count < 0) {
        result = ClLibusbDevice::status(static_cast<int>(count));
        return nullptr;
    }
    std::unique_ptr<AbsUsbDevice> device;
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor desc{};
        if (libusb_get_device_descriptor(list[i], &desc) != LIBUSB_SUCCESS)
            continue;
        if (desc.idVendor != vendorId || desc.idProduct != productId)
            continue;
        // Only the first matching camera is ever used.
        libusb_device_handle* handle = nullptr;
        const int rc = libusb_open(list[i], &handle);
        if (rc == LIBUSB_SUCCESS) {
            device.reset(new ClLibusbDevice(handle));
            result = UsbStatus::Ok;
        } else {
            result = ClLibusbDevice::status(rc);
            qWarning("usbdriver: cannot open camera %04x:%04x: %s%s", vendorId, productId, libusb_error_name(rc),
                     ClLibusbDevice::advice(result));
        }
        // Only the first match is tried: if it fails to open, a second camera with the same ids is
        // not tried, and why carries that failure, for example AccessDenied.
        break;
    }
    libusb_free_device_list(list, 1);
    return device;
}
