#ifndef CLCAMSETTINGFACTORY_H
#define CLCAMSETTINGFACTORY_H

#include <QString>

class AbsCamSetting;

// Maps a back-end key to the single back end it names; null for "std_cam" and any unknown key.
class ClCamSettingFactory
{
public:
    static AbsCamSetting* getInstance(const QString& key);
};

#endif // CLCAMSETTINGFACTORY_H
