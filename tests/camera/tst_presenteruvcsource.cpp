/*
 * Checks that ClPresenterUvcSource reports the presenter's current device to the UVC driver as a
 * UvcCurrentCamera. It also checks that ClUvcDriver, given that source and a port opener, opens a
 * node only when the camera is connected and its id matches the path set on the driver. The
 * presenter is a singleton, so each test switches it back to no device.
 */
#include "ClCamDevice.h"
#include "ClPresenterUvcSource.h"
#include "ClUvcDriver.h"
#include "ClVisualPresenter.h"
#include "FakeUvcCamera.h"

#include <QtTest>

// The UVC driver finds the current camera of the viewer through the presenter.
class TstPresenterUvcSource : public QObject
{
    Q_OBJECT
private slots:
    void noCurrentCamera()
    {
        UvcCurrentCamera cam;
        ClVisualPresenter::getInstance()->switchDevice(nullptr);
        // With no current device, the source reports nothing.
        QVERIFY(!ClPresenterUvcSource::getInstance()->currentCamera(&cam));
    }

    void driverOpensTheCurrentCamera_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opened");
        // State 2 is the connected row and 1 the connecting row. Only the connected row whose path
        // equals the device id opens a port.
        QTest::newRow("connected, its own path") << 2 << "/dev/video4:09a10020" << true;
        QTest::newRow("connecting") << 1 << "/dev/video4:09a10020" << false;
        QTest::newRow("another camera's path") << 2 << "/dev/video6:09a10021" << false;
    }

    void driverOpensTheCurrentCamera()
    {
        QFETCH(int, state);
        QFETCH(QString, path);
        QFETCH(bool, opened);
        ClCamDevice device;
        device.info.nLink = ClCamDevice::eLINK_UVC;
        device.info.nCamType = ClCamDevice::eTYPE_DOCCAM;
        device.info.nConnState = state;
        device.info.strId = "/dev/video4:09a10020";
        device.info.cameraInfo = ClCameraInfo("/dev/video4", 0x09A1, 0x0020, "TAVO HJ-5");
        // The presenter now points at this stack object, so it must be switched back to null
        // before the function returns.
        ClVisualPresenter::getInstance()->switchDevice(&device);

        UvcCurrentCamera cam;
        QVERIFY(ClPresenterUvcSource::getInstance()->currentCamera(&cam));
        QCOMPARE(cam.connectionState, state);
        QCOMPARE(cam.id, device.info.strId);
        QVERIFY(cam.hasCameraInfo);
        QCOMPARE(cam.deviceName, QString("/dev/video4:09a10020"));

        auto fake = std::make_shared<FakeUvcCamera>();
        QStringList nodes;
        ClUvcDriver driver(0x09A1, 0x0020);
        driver.setCameraSource(ClPresenterUvcSource::getInstance());
        // The opener records each node it is asked for and returns the fake. An empty record shows
        // that no open was attempted.
        driver.setPortOpener([&](const QString& node) -> std::shared_ptr<AbsUvcCameraPort> {
            nodes << node;
            return fake;
        });
        driver.setDevicePath(path);
        QCOMPARE(driver.searchDevice(), opened);
        // The node opened is the part of the id before the colon.
        QCOMPARE(nodes, opened ? QStringList{"/dev/video4"} : QStringList{});
        ClVisualPresenter::getInstance()->switchDevice(nullptr);
    }
};

QTEST_GUILESS_MAIN(TstPresenterUvcSource)
#include "tst_presenteruvcsource.moc"
