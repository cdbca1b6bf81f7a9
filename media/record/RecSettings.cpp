#include "RecSettings.h"

#include "ClSetting.h"
#include "SettingKeys.h"

namespace {

const QSize c_defaultSize = SettingKeys::c_recSize.def;
const int c_iLongestInterval = 86400; // the longest interval the recording-settings window offers (24 hours)

} // namespace

stRecSettings readRecSettings(ClSetting& setting)
{
    stRecSettings s;
    const QSize size = setting.getValue(SettingKeys::c_recSize.name(), c_defaultSize).toSize();
    // A side of 0 or less would give a file no player opens.
    s.size = (size.width() <= 0 || size.height() <= 0 || size.width() > 1280) ? c_defaultSize : size;

    const int iType = readSetting(setting, SettingKeys::c_recType).toInt();
    s.iType = (iType >= 0 && iType <= 2) ? iType : SettingKeys::c_recType.def;

    const int iInterval = readSetting(setting, SettingKeys::c_recInterval).toInt();
    s.iInterval = iInterval < 0 ? SettingKeys::c_recInterval.def : qMin(iInterval, c_iLongestInterval);

    const int iFormat = readSetting(setting, SettingKeys::c_recFormat).toInt();
    s.iFormat = (iFormat >= 0 && iFormat <= 2) ? iFormat : SettingKeys::c_recFormat.def;
    return s;
}
