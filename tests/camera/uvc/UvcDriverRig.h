/*
 * Test helpers that give a ClUvcDriver a current camera the test can set, and a port opener that
 * records each node it is asked for and returns the shared simulated camera unless portMissing is
 * set.
 */
#ifndef UVCDRIVERRIG_H
#define UVCDRIVERRIG_H

#include "AbsUvcCameraSource.h"
#include "ClUvcDriver.h"
#include "FakeUvcCamera.h"

#include <QStringList>

#include <memory>

// The current camera as a test sets it.
class FakeCameraSource : public AbsUvcCameraSource
{
public:
    bool present = true;
    UvcCurrentCamera camera;

    bool currentCamera(UvcCurrentCamera* out) const override
    {
        // When present is false, no camera is reported and *out is left as it was.
        if (!present)
            return false;
        *out = camera;
        return true;
    }
};

// A UVC driver whose current camera is the simulated camera.
struct UvcDriverRig
{
    std::shared_ptr<FakeUvcCamera> cam = std::make_shared<FakeUvcCamera>();
    FakeCameraSource source;
    std::unique_ptr<ClUvcDriver> driver;
    QStringList openedNodes;
    bool portMissing = false;

    // The id serves as the current camera's id, its device name and the driver's device path; the
    // driver gets vendor 0x09A1 and the given product.
    explicit UvcDriverRig(const QString& id = QStringLiteral("/dev/video2:09a10022"), unsigned short product = 0x22)
    {
        source.camera.connectionState = 2;
        source.camera.id = id;
        source.camera.hasCameraInfo = true;
        source.camera.deviceName = id;
        driver = std::make_unique<ClUvcDriver>(0x09A1, product);
        driver->setCameraSource(&source);
        driver->setPortOpener([this](const QString& node) -> std::shared_ptr<AbsUvcCameraPort> {
            openedNodes << node;
            if (portMissing)
                return nullptr;
            return cam;
        });
        driver->setDevicePath(id);
    }

    // Opens the camera and forgets the requests of the opening.
    bool open()
    {
        const bool ok = driver->searchDevice();
        cam->clearLog();
        return ok;
    }
};

#endif // UVCDRIVERRIG_H
