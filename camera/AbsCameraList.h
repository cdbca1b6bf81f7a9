#ifndef ABSCAMERALIST_H
#define ABSCAMERALIST_H

#include "ClCameraInfo.h"

#include <QList>

// The system's list of video capture cameras.
class AbsCameraList
{
public:
    virtual ~AbsCameraList() = default;

    // The cameras present now, in the system's order.
    virtual QList<ClCameraInfo> availableCameras() const = 0;
};

#endif // ABSCAMERALIST_H
