#ifndef ABSVENDORCAMPROBE_H
#define ABSVENDORCAMPROBE_H

class ClCamDevice;

// Finds a camera of the maker's vendor-USB protocol for the document-camera scanner.
class AbsVendorCamProbe
{
public:
    virtual ~AbsVendorCamProbe() = default;

    // 0 on success.
    virtual int initialize() = 0;

    // 0 with a new camera object in *ppCamDev when a camera is attached; a negative code otherwise
    // (-2 not initialised, -6 no camera, -7 *ppCamDev already holds a camera).
    virtual int scan(ClCamDevice** ppCamDev) = 0;
};

#endif // ABSVENDORCAMPROBE_H
