#include "ClDocCamFilter.h"

#include "ClUsbModelTable.h"
#include "ClUvcModelTable.h"

#include <QStringList>

namespace {

// "<vid><pid>" of every camera of the maker: its UVC models and its vendor-USB models.
QStringList makerIds()
{
    QStringList ids;
    for (const UvcCameraModel& model : ClUvcModelTable::models())
        ids.append(ClUvcModelTable::idText(model.product));
    for (const UsbCameraModel& model : ClUsbModelTable::models())
        ids.append(QStringLiteral("%1").arg(uint(model.key), 8, 16, QLatin1Char('0')));
    return ids;
}

} // namespace

bool ClDocCamFilter::filter(const QString& strText)
{
    static const QStringList l_ids = makerIds();
    for (const QString& id : l_ids) {
        if (strText.contains(id, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
