#include "RecSettings.h"

#include "ClSetting.h"

namespace {

const QSize c_defaultSize(1280, 720);
const int c_iLongestInterval = 86400; // the longest interval the recording-settings window offers (24 hours)

} // namespace

stRecSettings readRecSettings(ClSetting& setting)
{
    stRecSettings s;
    const QSize size = setting.getValue(QStringLiteral("Component/Setting/Rec/Size"), c_defaultSize).toSize();
    // A side of 0 or less would give a file no player opens.
    s.size = (size.width() <= 0 || size.height() <= 0 || size.width() > 1280) ? c_defaultSize : size;

    const int iType = setting.getValue(QStringLiteral("Component/Setting/Rec/Type"), QVariant(0)).toInt();
    s.iType = (iType >= 0 && iType <= 2) ? iType : 0;

    const int iInterval = setting.getValue(QStringLiteral("Component/Setting/Rec/Interval"), QVariant(60)).toInt();
    s.iInterval = iInterval < 0 ? 60 : qMin(iInterval, c_iLongestInterval);

    const int iFormat = setting.getValue(QStringLiteral("Component/Setting/Rec/Format"), QVariant(1)).toInt();
    s.iFormat = (iFormat >= 0 && iFormat <= 2) ? iFormat : 1;
    return s;
}
