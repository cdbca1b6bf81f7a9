/*
 * Holds the model table in a function-local static that is built on the first call. Every lookup
 * scans it linearly in table order. Key 0x001B appears in supportedKeys, but its None presenter
 * gets no object. The two Q3zx rows let keysOf return both keys.
 */
#include "ClUsbModelTable.h"

#include "TavoVendor.h"

#include <algorithm>

const QList<UsbCameraModel>& ClUsbModelTable::models()
{
    // The static outlives every caller, so pointers that find returns stay valid.
    static const QList<UsbCameraModel> l_table = {
        {tavoDeviceKey(0x0008), "V20K", UsbPresenterKind::V20k, 1},
        {tavoDeviceKey(0x000E), "Q-3t / WW-51s", UsbPresenterKind::Q3t, 1},
        {tavoDeviceKey(0x0012), "GG-7", UsbPresenterKind::GG7, 1},
        {tavoDeviceKey(0x0013), "V60K", UsbPresenterKind::V60k, 1},
        {tavoDeviceKey(0x000F), "V500 / V500N", UsbPresenterKind::V500, 1},
        {tavoDeviceKey(0x0015), "Q-3zx", UsbPresenterKind::Q3zx, 1},
        {tavoDeviceKey(0x0019), "Q-3zx", UsbPresenterKind::Q3zx, 1},
        {tavoDeviceKey(0x001B), "", UsbPresenterKind::None, 0},
        {tavoDeviceKey(0x001D), "Q-27", UsbPresenterKind::Q27, 2},
    };
    return l_table;
}

const UsbCameraModel* ClUsbModelTable::find(int key)
{
    for (const UsbCameraModel& model : models()) {
        if (model.key == key)
            return &model;
    }
    return nullptr;
}

QList<int> ClUsbModelTable::supportedKeys()
{
    QList<int> keys;
    for (const UsbCameraModel& model : models())
        keys << model.key;
    return keys;
}

QList<int> ClUsbModelTable::keysOf(std::initializer_list<UsbPresenterKind> kinds)
{
    QList<int> keys;
    for (const UsbCameraModel& model : models()) {
        // Keys come out in table order, whatever the order of kinds.
        if (std::find(kinds.begin(), kinds.end(), model.presenter) != kinds.end())
            keys << model.key;
    }
    return keys;
}

QString ClUsbModelTable::nameOf(UsbPresenterKind presenter)
{
    for (const UsbCameraModel& model : models()) {
        // Returns the first match only, e.g. one "Q-3zx" for two rows.
        if (model.presenter == presenter)
            return QString::fromLatin1(model.name);
    }
    return {};
}
