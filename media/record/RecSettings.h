#ifndef RECSETTINGS_H
#define RECSETTINGS_H

#include "SettingKeys.h"

#include <QSize>

class ClSetting;

// The recording settings as a recording uses them, read at every start and never written here.
struct stRecSettings
{
    QSize size = SettingKeys::c_recSize.def;
    int iType = SettingKeys::c_recType.def;          // 0 continuous, 1 interval, 2 manual
    int iInterval = SettingKeys::c_recInterval.def;  // seconds between interval frames, at most 24 hours
    int iFormat = SettingKeys::c_recFormat.def;      // read, not applied: recordings are AVI files
};

// Reads "Component/Setting/Rec/..." in the user scope and applies the rules for stored values.
stRecSettings readRecSettings(ClSetting& setting);

#endif // RECSETTINGS_H
