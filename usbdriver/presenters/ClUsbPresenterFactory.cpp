/*
 * Looks up the key's model and creates its presenter with that key and Qt parent. An unknown key
 * is treated like a None row and yields null.
 */
#include "ClUsbPresenterFactory.h"

#include "ClPresenterGG7.h"
#include "ClPresenterQ27.h"
#include "ClPresenterQ3t.h"
#include "ClPresenterQ3zx.h"
#include "ClPresenterV20k.h"
#include "ClPresenterV500.h"
#include "ClPresenterV60k.h"
#include "ClUsbModelTable.h"

ClDeviceInfo* ClUsbPresenterFactory::makePresenter(int key, QObject* parent)
{
    const UsbCameraModel* model = ClUsbModelTable::find(key);
    // A key missing from the table falls into the None case.
    switch (model ? model->presenter : UsbPresenterKind::None) {
    case UsbPresenterKind::Q3t:
        return new ClPresenterQ3t(key, parent);
    case UsbPresenterKind::V20k:
        return new ClPresenterV20k(key, parent);
    case UsbPresenterKind::V60k:
        return new ClPresenterV60k(key, parent);
    case UsbPresenterKind::V500:
        return new ClPresenterV500(key, parent);
    case UsbPresenterKind::GG7:
        return new ClPresenterGG7(key, parent);
    case UsbPresenterKind::Q3zx:
        return new ClPresenterQ3zx(key, parent);
    case UsbPresenterKind::Q27:
        return new ClPresenterQ27(key, parent);
    case UsbPresenterKind::None:
        break;
    }
    return nullptr;
}
