/*
 * Turns a back-end key into that back end's process-wide singleton, so every caller naming the
 * same key shares one object and its state.
 */
#include "ClCamSettingFactory.h"

#include "ClDocCgiSetting.h"
#include "ClDocTvusbSetting.h"
#include "ClDocUvcSetting.h"

AbsCamSetting* ClCamSettingFactory::getInstance(const QString& key)
{
    if (key == QLatin1String("doc_cgi"))
        return ClDocCgiSetting::getInstance();
    if (key == QLatin1String("q27_cam"))
        return ClDocTvusbSetting::getInstance();
    if (key == QLatin1String("doc_uvc"))
        return ClDocUvcSetting::getInstance();
    // "std_cam" has no back end.
    return nullptr;
}
