/*
 * Wraps one open libusb handle as an AbsUsbDevice. Each call forwards to the matching libusb
 * function and maps its int result through status, so the transport above sees only UsbStatus. The
 * object owns the handle and closes it when destroyed. Removal watching is handed to ClUsbContext,
 * keyed by the handle's libusb_device.
 */
#include "ClLibusbDevice.h"

#include "ClUsbContext.h"

#include <QDebug>

#include <libusb.h>

ClLibusbDevice::ClLibusbDevice(libusb_device_handle* h) : handle(h)
{
    // Let libusb detach a kernel driver from an interface we claim, and re-attach it on release.
    libusb_set_auto_detach_kernel_driver(handle, 1);
}

ClLibusbDevice::~ClLibusbDevice()
{
    // Destroying the object is the close; ClIoDevice releases its interface before resetting its
    // pointer.
    libusb_close(handle);
}

UsbStatus ClLibusbDevice::status(int libusbResult)
{
    // Codes not listed, such as an I/O error, become UsbStatus::Error.
    switch (libusbResult) {
    case LIBUSB_SUCCESS:
        return UsbStatus::Ok;
    case LIBUSB_ERROR_TIMEOUT:
        return UsbStatus::Timeout;
    case LIBUSB_ERROR_PIPE:
        return UsbStatus::Stall;
    case LIBUSB_ERROR_NO_DEVICE:
        return UsbStatus::NoDevice;
    case LIBUSB_ERROR_ACCESS:
        return UsbStatus::AccessDenied;
    case LIBUSB_ERROR_BUSY:
        return UsbStatus::Busy;
    default:
        return UsbStatus::Error;
    }
}

// The text is appended directly after the libusb error name, hence its leading space; other
// statuses add nothing.
const char* ClLibusbDevice::advice(UsbStatus why)
{
    switch (why) {
    case UsbStatus::AccessDenied:
        return " (no permission: is the udev rule for vendor 09a1 installed?)";
    case UsbStatus::Busy:
        return " (held by another program: close the program that uses the camera, then open it again)";
    default:
        return "";
    }
}

int ClLibusbDevice::activeConfiguration()
{
    int value = 0;
    const int rc = libusb_get_configuration(handle, &value);
    // libusb reports 0 for an unconfigured device; -1 marks a failed query, as the interface
    // requires.
    return rc == LIBUSB_SUCCESS ? value : -1;
}

int ClLibusbDevice::firstConfigurationValue()
{
    libusb_config_descriptor* config = nullptr;
    // Index 0 is the first configuration in descriptor order, not necessarily the active one.
    if (libusb_get_config_descriptor(libusb_get_device(handle), 0, &config) != LIBUSB_SUCCESS)
        return -1;
    const int value = config->bConfigurationValue;
    // The value is copied out before the descriptor is freed.
    libusb_free_config_descriptor(config);
    return value;
}

UsbStatus ClLibusbDevice::setConfiguration(int value)
{
    return status(libusb_set_configuration(handle, value));
}

UsbStatus ClLibusbDevice::claimInterface(int interfaceNumber)
{
    const int rc = libusb_claim_interface(handle, interfaceNumber);
    if (rc != LIBUSB_SUCCESS)
        qWarning("usbdriver: cannot claim interface %d: %s%s", interfaceNumber, libusb_error_name(rc),
                 advice(status(rc)));
    return status(rc);
}

void ClLibusbDevice::releaseInterface(int interfaceNumber)
{
    libusb_release_interface(handle, interfaceNumber);
}

UsbStatus ClLibusbDevice::setAltSetting(int interfaceNumber, int altSetting)
{
    return status(libusb_set_interface_alt_setting(handle, interfaceNumber, altSetting));
}

UsbStatus ClLibusbDevice::endpoints(int interfaceNumber, int altSetting, QVector<UsbEndpoint>* out)
{
    out->clear();
    libusb_config_descriptor* config = nullptr;
    // Searches the active configuration, which is why ClIoDevice sets the configuration before
    // asking for endpoints.
    const int rc = libusb_get_active_config_descriptor(libusb_get_device(handle), &config);
    if (rc != LIBUSB_SUCCESS)
        return status(rc);
    // Error remains when the interface or alternate setting is absent. A setting that exists but
    // has no endpoints gives Ok with an empty list, which is the case where ClIoDevice tries
    // alternate setting 1.
    UsbStatus result = UsbStatus::Error;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface& iface = config->interface[i];
        // An interface is identified by the number in its first alternate setting.
        if (iface.num_altsetting < 1 || iface.altsetting[0].bInterfaceNumber != interfaceNumber)
            continue;
        for (int a = 0; a < iface.num_altsetting; ++a) {
            const libusb_interface_descriptor& alt = iface.altsetting[a];
            if (alt.bAlternateSetting != altSetting)
                continue;
            for (int e = 0; e < alt.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& ep = alt.endpoint[e];
                // The low two bits of bmAttributes are the transfer type. For example, 0x02 means
                // bulk, and with address 0x81 the endpoint is bulk IN endpoint 1.
                out->append(
                    UsbEndpoint{ep.bEndpointAddress, static_cast<quint8>(ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK)});
            }
            result = UsbStatus::Ok;
        }
    }
    libusb_free_config_descriptor(config);
    return result;
}

UsbStatus ClLibusbDevice::clearHalt(quint8 endpoint)
{
    return status(libusb_clear_halt(handle, endpoint));
}

UsbStatus ClLibusbDevice::bulkTransfer(quint8 endpoint, unsigned char* data, int length, int* transferred,
                                       unsigned int timeoutMs)
{
    *transferred = 0;
    // A timeout of 0 would mean no limit to libusb; ClIoDevice never passes 0. On a timeout,
    // transferred may already count some bytes, but the status is still Timeout.
    return status(libusb_bulk_transfer(handle, endpoint, data, length, transferred, timeoutMs));
}

UsbStatus ClLibusbDevice::reenumerate()
{
    // A reset after which the device comes back as a different one is reported by libusb as not
    // found, which maps to Error here.
    return status(libusb_reset_device(handle));
}

int ClLibusbDevice::watchRemoval(std::function<void()> onLeft)
{
    // The returned handle is ClUsbContext's and is the one that unwatchRemoval passes back.
    return ClUsbContext::instance()->watchDevice(libusb_get_device(handle), std::move(onLeft));
}

void ClLibusbDevice::unwatchRemoval(int h)
{
    ClUsbContext::instance()->unwatchDevice(h);
}
