/*
 * Keeps a replaceable function that fills the current camera's record. By default it copies the
 * record of ClVisualPresenter's device. An unanswered request is passed on to that presenter's
 * camera check.
 */
#include "ClCurrentCamera.h"

#include "ClCamDevice.h"
#include "ClVisualPresenter.h"

ClCurrentCamera::Source& ClCurrentCamera::source()
{
    // Function-local static: the default source is installed on first use, before any setSource.
    static Source l_source(&ClCurrentCamera::presenterCamera);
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
    // The record is reset first, so fields the source leaves alone read as not connected,
    // unclassified and no link.
    return src(info);
}

bool ClCurrentCamera::presenterCamera(stSettingCameraInfo* info)
{
    const ClCamDevice* device = ClVisualPresenter::getInstance()->device();
    if (!device || !info)
        return false;
    const ClCamDevice::stCameraInfo record = device->info;
    info->nConnect = record.nConnState;
    info->nType = record.nCamType;
    info->nLink = record.nLink;
    info->nIpv4 = record.ulIpv4;
    return true;
}

void ClCurrentCamera::unanswered()
{
    ClVisualPresenter::getInstance()->checkCamera();
}
