/*
 * Reports the GG7 kind's name from the model table, without any exchange with the camera.
 */
#include "ClPresenterGG7.h"

#include "ClUsbModelTable.h"

int ClPresenterGG7::getModelName(QVariant& parameter)
{
    parameter = ClUsbModelTable::nameOf(UsbPresenterKind::GG7);
    return 0;
}
