#ifndef CLPRESENTERUVCSOURCE_H
#define CLPRESENTERUVCSOURCE_H

#include "AbsUvcCameraSource.h"

// The current camera of ClVisualPresenter, as the UVC driver looks for it when it opens a camera.
class ClPresenterUvcSource : public AbsUvcCameraSource
{
public:
    static const ClPresenterUvcSource* getInstance();

    bool currentCamera(UvcCurrentCamera* camera) const override;
};

#endif // CLPRESENTERUVCSOURCE_H
