/*
 * Reports the table's name for the V20k presenter, "V20K".
 */
#include "ClPresenterV20k.h"

#include "ClUsbModelTable.h"

int ClPresenterV20k::getModelName(QVariant& parameter)
{
    parameter = ClUsbModelTable::nameOf(UsbPresenterKind::V20k);
    return 0;
}
