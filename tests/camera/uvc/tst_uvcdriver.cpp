/*
 * Tests ClUvcDriver and its model subclasses against UvcDriverRig, which supplies a simulated
 * current camera, a node opener and a log of every control request sent. searchDevice matches the
 * driver against the current camera and opens its node. It then builds the control object that
 * cameraControl returns and fills the stream configuration list. setStreamConfig stores the type,
 * size and interval, and the frame path uses that size to filter frames. Frames reach sigImage
 * either directly through slotReceiveFrame or through the frame receiver while a capture or view
 * is running.
 */
#include "ClFrameVideoSurface.h"
#include "ClUvcDriverHjHk5.h"
#include "ClUvcDriverNz4.h"
#include "ClUvcDriverOb9.h"
#include "ClUvcDriverYv6.h"
#include "UvcDriverRig.h"

#include <QCameraImageCapture>
#include <QSignalSpy>
#include <QVideoFrame>
#include <QtTest>

#include <linux/videodev2.h>

// Lets UvcStreamFormat, and so QList of it, be carried in the QTest data columns of
// streamConfigurations.
Q_DECLARE_METATYPE(UvcStreamFormat)

// Opening the current camera, its stream configurations and the frame path of the UVC driver.
class TstUvcDriver : public QObject
{
    Q_OBJECT
private slots:
    // Registered by name once before any test, so ClAvImage values can travel through queued
    // signal connections.
    void initTestCase() { qRegisterMetaType<ClAvImage>("ClAvImage"); }

    void newDriver()
    {
        // A driver built without a rig has no camera source, so every lookup fails and the stream
        // fields keep their initial values.
        ClUvcDriver d(0x09A1, 0x0022);
        QCOMPARE(d.getVendor(), (unsigned short)0x09A1);
        QCOMPARE(d.getProduct(), (unsigned short)0x0022);
        QCOMPARE(d.getStreamType(), MEDIATYPE_UNKNOWN);
        QCOMPARE(d.getStreamResolution(), QSize(-1, -1));
        QCOMPARE(d.getStreamFramerate(), 0LL);
        QVERIFY(d.getStreamConfigList().isEmpty());
        QVERIFY(!d.getCamera());
        // Unlike the camera and the control object, the frame receiver already exists right after
        // construction.
        QVERIFY(d.getFrameReceiver());
        QVERIFY(!d.cameraControl());
        QVERIFY(!d.searchDevice()); // no camera source
        // Capture cannot start either while no device has been found.
        QVERIFY(!d.startCapture());
    }

    void opensMatchingCamera()
    {
        UvcDriverRig rig;
        // The default rig's camera id names /dev/video2, and only that node part, before the
        // colon, is opened.
        QVERIFY(rig.driver->searchDevice());
        QCOMPARE(rig.openedNodes, QStringList{"/dev/video2"});
        QVERIFY(rig.driver->cameraControl());
        // Automatic white balance and exposure on, automatic focus off.
        const auto log = rig.cam->log();
        // Opening sends exactly three writes in this order, so a change to the initial settings
        // shows up as a wrong count or position.
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0].unit(), 2);
        QCOMPARE(log[0].selector(), 11);
        // QByteArray(1, 1) is a single byte of value 1, compared with the bytes as logged.
        QCOMPARE(log[0].data, QByteArray(1, 1));
        QCOMPARE(log[1].unit(), 1);
        QCOMPARE(log[1].selector(), 2);
        QCOMPARE(log[1].data, QByteArray(1, 2));
        QCOMPARE(log[2].unit(), 1);
        QCOMPARE(log[2].selector(), 8);
        QCOMPARE(log[2].data, QByteArray(1, 0));
        // Nothing streams until a capture is started.
        QVERIFY(!rig.driver->getCamera());
    }

    void refusals_data()
    {
        // "what" chooses which precondition of searchDevice the rig breaks.
        QTest::addColumn<int>("what");
        QTest::newRow("no current camera") << 0;
        QTest::newRow("connecting") << 1;
        QTest::newRow("other path") << 2;
        QTest::newRow("no camera description") << 3;
        QTest::newRow("node cannot be opened") << 4;
    }

    void refusals()
    {
        QFETCH(int, what);
        UvcDriverRig rig;
        switch (what) {
        case 0:
            rig.source.present = false;
            break;
        case 1:
            rig.source.camera.connectionState = 1;
            break;
        case 2:
            // The node in this path differs from the camera's /dev/video2, so the driver does not
            // match the current camera.
            rig.driver->setDevicePath("/dev/video3:09a10022");
            break;
        case 3:
            rig.source.camera.hasCameraInfo = false;
            break;
        default:
            // portMissing makes the rig's port opener fail, so this case gets as far as trying the
            // node.
            rig.portMissing = true;
            break;
        }
        // Every refusal leaves the driver without a control object and sends nothing to the
        // camera.
        QVERIFY(!rig.driver->searchDevice());
        QVERIFY(!rig.driver->cameraControl());
        QVERIFY(rig.cam->log().isEmpty());
        // Only the last case reaches the opener, so only the first four require that no node was
        // tried.
        if (what < 4)
            QVERIFY(rig.openedNodes.isEmpty());
    }

    void pnpPrefixIsIgnored()
    {
        UvcDriverRig rig;
        // With the "@device:pnp:" prefix in front of the node, the id still matches /dev/video2.
        rig.source.camera.id = "@device:pnp:/dev/video2:09a10022";
        QVERIFY(rig.driver->searchDevice());
    }

    // clang-format off
    void streamConfigurations_data()
    {
        // formats is what the simulated camera offers, and configs is the list the driver must
        // build from it.
        QTest::addColumn<QList<UvcStreamFormat>>("formats");
        QTest::addColumn<QList<stMEDIACONFIG>>("configs");
        // When Motion-JPEG is offered, only its sizes are listed, in the camera's order, with
        // height before width; the YUYV 640x480 entry is left out.
        QTest::newRow("Motion-JPEG offered")
            << QList<UvcStreamFormat>{{V4L2_PIX_FMT_YUYV, {QSize(640, 480)}},
                                      {V4L2_PIX_FMT_MJPEG, {QSize(1920, 1080), QSize(1280, 720)}}}
            << QList<stMEDIACONFIG>{{MEDIATYPE_MJPEG, 1080, 1920, 0}, {MEDIATYPE_MJPEG, 720, 1280, 0}};
        // Without Motion-JPEG, the sizes of the other format are listed with MEDIATYPE_UNKNOWN.
        QTest::newRow("no Motion-JPEG")
            << QList<UvcStreamFormat>{{V4L2_PIX_FMT_YUYV, {QSize(800, 600), QSize(640, 480)}}}
            << QList<stMEDIACONFIG>{{MEDIATYPE_UNKNOWN, 600, 800, 0}, {MEDIATYPE_UNKNOWN, 480, 640, 0}};
        // Intervals are packed two to an entry: 1920x1080 has three intervals, giving {333333,
        // 666666} and {2000000, 0}. A size with no intervals still gets one entry of zeros.
        QTest::newRow("intervals two to an entry")
            << QList<UvcStreamFormat>{{V4L2_PIX_FMT_MJPEG,
                                       {QSize(1920, 1080), QSize(1280, 720), QSize(640, 480)},
                                       {{333333, 666666, 2000000}, {166666, 333333}, {}}}}
            << QList<stMEDIACONFIG>{{MEDIATYPE_MJPEG, 1080, 1920, 333333, 666666},
                                    {MEDIATYPE_MJPEG, 1080, 1920, 2000000, 0},
                                    {MEDIATYPE_MJPEG, 720, 1280, 166666, 333333},
                                    {MEDIATYPE_MJPEG, 480, 640, 0, 0}};
        // An empty format list, or a format without sizes, gives an empty list rather than a
        // placeholder entry.
        QTest::newRow("no formats") << QList<UvcStreamFormat>{} << QList<stMEDIACONFIG>{};
        QTest::newRow("no sizes") << QList<UvcStreamFormat>{{V4L2_PIX_FMT_MJPEG, {}}} << QList<stMEDIACONFIG>{};
    }
    // clang-format on

    void streamConfigurations()
    {
        QFETCH(QList<UvcStreamFormat>, formats);
        QFETCH(QList<stMEDIACONFIG>, configs);
        UvcDriverRig rig;
        // The formats must be set before searchDevice, because the list is built while the device
        // is found.
        rig.cam->setStreamFormats(formats);
        QVERIFY(rig.driver->searchDevice());
        QCOMPARE(rig.driver->getStreamConfigList(), configs);
        // A second search lists them once.
        QVERIFY(rig.driver->searchDevice());
        QCOMPARE(rig.driver->getStreamConfigList(), configs);
    }

    void chosenConfigurationIsKept()
    {
        UvcDriverRig rig;
        QVERIFY(rig.open());
        // setStreamConfig answers true and keeps the three values as given; the size is 1280x720
        // and the interval 333333.
        QVERIFY(rig.driver->setStreamConfig(MEDIATYPE_MJPEG, QSize(1280, 720), 333333));
        QCOMPARE(rig.driver->getStreamType(), MEDIATYPE_MJPEG);
        QCOMPARE(rig.driver->getStreamResolution(), QSize(1280, 720));
        QCOMPARE(rig.driver->getStreamFramerate(), 333333LL);
        QVERIFY(rig.cam->log().isEmpty()); // the camera is not touched
    }

    void framesOfTheStreamSizeOnly()
    {
        UvcDriverRig rig;
        QVERIFY(rig.open());
        // 64x48 becomes the filter size: slotReceiveFrame emits sigImage only for frames of
        // exactly that size.
        rig.driver->setStreamConfig(MEDIATYPE_MJPEG, QSize(64, 48), 0);
        QSignalSpy spy(rig.driver.get(), &ClUvcDriver::sigImage);
        QImage right(64, 48, QImage::Format_RGB32);
        right.fill(Qt::red);
        QImage wrong(32, 24, QImage::Format_RGB32);
        // The 32x24 frame is dropped without any signal.
        rig.driver->slotReceiveFrame(ClAvImage(wrong, 0.0));
        QCOMPARE(spy.count(), 0);
        rig.driver->slotReceiveFrame(ClAvImage(right, 0.5));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].value<QImage>().size(), QSize(64, 48));
        // The second signal argument is the 0.5 passed in ClAvImage, forwarded unchanged.
        QCOMPARE(spy[0][1].toDouble(), 0.5);
    }

    void capturePath()
    {
        UvcDriverRig rig("/dev/video98:09a10022");
        QVERIFY(rig.open());
        rig.driver->setStreamConfig(MEDIATYPE_MJPEG, QSize(32, 16), 0);
        QSignalSpy spy(rig.driver.get(), &ClUvcDriver::sigImage);
        // Starting the capture creates the camera object that getCamera returns from now on.
        QVERIFY(rig.driver->startCapture());
        QVERIFY(rig.driver->getCamera());
        QImage frame(32, 16, QImage::Format_RGB32);
        frame.fill(Qt::blue);
        // The emission can arrive later than present returns, so the count is polled with
        // QTRY_COMPARE.
        QVERIFY(rig.driver->getFrameReceiver()->present(QVideoFrame(frame)));
        QTRY_COMPARE(spy.count(), 1);
        // The corner pixel is still pure blue, so the 32x16 frame passes without cropping or
        // colour change.
        QCOMPARE(spy[0][0].value<QImage>().pixel(31, 15), qRgb(0, 0, 255));
        // A frame of another size is dropped; the still capture is asked for the stream size.
        QImage other(8, 8, QImage::Format_RGB32);
        rig.driver->getFrameReceiver()->present(QVideoFrame(other));
        // The wait gives any late delivery time to happen, so a wrongly forwarded frame would
        // still be counted.
        QTest::qWait(10);
        QCOMPARE(spy.count(), 1);
        // After stopCapture, the receiver no longer forwards matching frames either.
        rig.driver->stopCapture();
        rig.driver->getFrameReceiver()->present(QVideoFrame(frame));
        QTest::qWait(10);
        QCOMPARE(spy.count(), 1);
        // startView with no target and an empty rect turns forwarding back on for the next
        // matching frame.
        QVERIFY(rig.driver->startView(nullptr, QRect()));
        rig.driver->getFrameReceiver()->present(QVideoFrame(frame));
        QTRY_COMPARE(spy.count(), 2);
        // The last three calls are only exercised; nothing they do is checked.
        rig.driver->stopView();
        rig.driver->pauseCapture();
        rig.driver->restartCapture();
    }

    void modelVariants()
    {
        // Each model class takes vendor and product like the base class, keeps its own meta-object
        // class name and still casts to ClUvcDriver.
        ClUvcDriverOb9 ob9(0x09A1, 0x001F);
        ClUvcDriverHjHk5 hj(0x09A1, 0x0020);
        ClUvcDriverNz4 nz(0x09A1, 0x0021);
        ClUvcDriverYv6 yv(0x09A1, 0x0022);
        QCOMPARE(QString(ob9.metaObject()->className()), QString("ClUvcDriverOb9"));
        QCOMPARE(QString(hj.metaObject()->className()), QString("ClUvcDriverHjHk5"));
        QCOMPARE(QString(nz.metaObject()->className()), QString("ClUvcDriverNz4"));
        QCOMPARE(QString(yv.metaObject()->className()), QString("ClUvcDriverYv6"));
        QCOMPARE(ob9.getProduct(), (unsigned short)0x001F);
        QVERIFY(qobject_cast<ClUvcDriver*>(&yv));
    }

    void eachDriverOwnsItsControlObject()
    {
        UvcDriverRig a;
        // The second rig uses another node and product 0x21, so the two drivers have separate
        // control objects.
        UvcDriverRig b("/dev/video4:09a10021", 0x21);
        QVERIFY(a.open());
        QVERIFY(b.open());
        // Destroying the first driver must leave the second one's control object working.
        a.driver.reset();
        long v = 0;
        stCOMMANDCONFIG r;
        QVERIFY(b.driver->cameraControl());
        b.driver->commandPresenter(203, &v, nullptr, &r);
        // 100 is the value that b's simulated camera reports for the control read by code 203.
        QCOMPARE(v, 100L);
    }

    void nodeOfCameraId()
    {
        // The node is the part before the colon, or the whole id when there is no colon.
        QCOMPARE(ClUvcDriver::nodeOfCameraId("/dev/video2:09a10022"), QString("/dev/video2"));
        QCOMPARE(ClUvcDriver::nodeOfCameraId("/dev/video2"), QString("/dev/video2"));
    }
};

QTEST_GUILESS_MAIN(TstUvcDriver)
#include "tst_uvcdriver.moc"
