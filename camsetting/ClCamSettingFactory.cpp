#include "ClCamSettingFactory.h"

#include "ClDocCgiSetting.h"
#include "ClDocTvusbSetting.h"

AbsCamSetting* ClCamSettingFactory::getInstance(const QString& key)
{
    if (key == QLatin1String("doc_cgi"))
        return ClDocCgiSetting::getInstance();
    if (key == QLatin1String("q27_cam"))
        return ClDocTvusbSetting::getInstance();
    // "doc_uvc" is served once the UVC back end is part of the build; "std_cam" has no back end.
    return nullptr;
}
