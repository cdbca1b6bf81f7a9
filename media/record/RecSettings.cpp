#include "RecSettings.h"

#include "ClSetting.h"
#include "SettingKeys.h"

namespace {

const QSize kDefaultSize = SettingKeys::kRecSize.def;
const int kLongestInterval = 86400; // the longest interval the recording-settings window offers (24 hours)

} // namespace

stRecSettings readRecSettings(ClSetting& setting)
{
    stRecSettings s;
    const QSize size = setting.getValue(SettingKeys::kRecSize.name(), kDefaultSize).toSize();
    // A side of 0 or less would give a file no player opens.
    s.size = (size.width() <= 0 || size.height() <= 0 || size.width() > 1280) ? kDefaultSize : size;

    const int iType = readSetting(setting, SettingKeys::kRecType).toInt();
    s.iType = (iType >= 0 && iType <= 2) ? iType : SettingKeys::kRecType.def;

    const int iInterval = readSetting(setting, SettingKeys::kRecInterval).toInt();
    s.iInterval = iInterval < 0 ? SettingKeys::kRecInterval.def : qMin(iInterval, kLongestInterval);

    const int iFormat = readSetting(setting, SettingKeys::kRecFormat).toInt();
    s.iFormat = (iFormat >= 0 && iFormat <= 2) ? iFormat : SettingKeys::kRecFormat.def;
    return s;
}
