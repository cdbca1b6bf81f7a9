#ifndef RECSETTINGS_H
#define RECSETTINGS_H

#include "SettingKeys.h"

#include <QSize>

class ClSetting;

// The recording settings as a recording uses them, read at every start and never written here.
struct stRecSettings
{
    QSize size = SettingKeys::kRecSize.def;
    int iType = SettingKeys::kRecType.def;         // 0 continuous, 1 interval, 2 manual
    int iInterval = SettingKeys::kRecInterval.def; // seconds between interval frames, at most 24 hours
    int iFormat = SettingKeys::kRecFormat.def;     // read, not applied: recordings are AVI files
};

// Reads "Component/Setting/Rec/..." in the user scope and applies the rules for stored values.
stRecSettings readRecSettings(ClSetting& setting);

#endif // RECSETTINGS_H
