#include "ClCurrentCamera.h"

ClCurrentCamera::Source& ClCurrentCamera::source()
{
    static Source l_source;
    return l_source;
}

void ClCurrentCamera::setSource(Source src)
{
    source() = std::move(src);
}

bool ClCurrentCamera::current(stSettingCameraInfo* info)
{
    const Source& src = source();
    if (!src || !info)
        return false;
    *info = stSettingCameraInfo();
    return src(info);
}
