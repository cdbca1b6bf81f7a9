#ifndef CLUSBDRIVERFORPM4_H
#define CLUSBDRIVERFORPM4_H

#include "ClUsbDriver.h"

class ClCamDevice;

// The vendor-USB driver as the viewer makes it: starts libusb when made, turns the first attached vendor-protocol
// camera into a camera record for the USB scanner, and routes the bring-up's and live view's calls to the base.
class ClUsbDriverForPM4 : public ClUsbDriver
{
    Q_OBJECT
public:
    explicit ClUsbDriverForPM4(QWidget* parent = nullptr);
    ~ClUsbDriverForPM4() override;

    int initialize() override;
    int startStream(int key, eKINDSTREAM kind, int lFrate, int lQuality) override;
    int stopStream(int key, eKINDSTREAM kind) override;

    using ClUsbDriver::openDevice;

    // 0 with a new camera in *ppCamDev; -2 not initialised, -6 no camera, -7 *ppCamDev already holds one.
    virtual int scan(ClCamDevice** ppCamDev);
    // openDevice(key); the text is not used.
    virtual int openDevice(int key, QString text);
    virtual void slotZoom(int lProductId, int command);
    virtual void slotFocus(int lProductId, int command);
    virtual void slotIris(int lProductId, int command);
    virtual void slotRotate(int lProductId, int command);
};

#endif // CLUSBDRIVERFORPM4_H
