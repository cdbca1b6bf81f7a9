/*
 * Reports the table's name for the V60k presenter, "V60K".
 */
#include "ClPresenterV60k.h"

#include "ClUsbModelTable.h"

int ClPresenterV60k::getModelName(QVariant& parameter)
{
    parameter = ClUsbModelTable::nameOf(UsbPresenterKind::V60k);
    return 0;
}
