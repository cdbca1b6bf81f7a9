/*
 * Reports the current camera of ClVisualPresenter through the UVC camera-source interface, using a
 * single static instance.
 */
#include "ClPresenterUvcSource.h"

#include "ClCamDevice.h"
#include "ClVisualPresenter.h"

const ClPresenterUvcSource* ClPresenterUvcSource::getInstance()
{
    static const ClPresenterUvcSource l_instance;
    return &l_instance;
}

bool ClPresenterUvcSource::currentCamera(UvcCurrentCamera* camera) const
{
    const ClCamDevice* device = ClVisualPresenter::getInstance()->device();
    // Nothing is written when there is no current camera or no place to write to.
    if (!device || !camera)
        return false;
    const ClCamDevice::stCameraInfo& info = device->info;
    camera->connectionState = info.nConnState;
    camera->id = info.strId;
    // A network camera record has no system camera info, so its device name comes out empty.
    camera->hasCameraInfo = !info.cameraInfo.isNull();
    camera->deviceName = info.cameraInfo.deviceName();
    return true;
}
