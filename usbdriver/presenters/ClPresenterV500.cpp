/*
 * Reports the table's name for the V500 presenter, "V500 / V500N".
 */
#include "ClPresenterV500.h"

#include "ClUsbModelTable.h"

int ClPresenterV500::getModelName(QVariant& parameter)
{
    parameter = ClUsbModelTable::nameOf(UsbPresenterKind::V500);
    return 0;
}
