#ifndef TAVOVENDOR_H
#define TAVOVENDOR_H

#include <QString>
#include <QtGlobal>

// The maker's USB vendor id: its document cameras, the shortcut device and the response-system receiver carry it.
constexpr quint16 kTavoVendorId = 0x09A1;

// The device key of one of its products: the vendor id in the upper 16 bits, the product id in the lower.
constexpr int tavoDeviceKey(quint16 product)
{
    return (kTavoVendorId << 16) | product;
}

// True when a device key is one of the maker's products.
constexpr bool isTavoDeviceKey(int key)
{
    return (quint32(key) >> 16) == kTavoVendorId;
}

// The vendor id as device and camera ids write it: "09a1".
inline QString tavoVendorIdText()
{
    return QStringLiteral("%1").arg(kTavoVendorId, 4, 16, QLatin1Char('0'));
}

#endif // TAVOVENDOR_H
