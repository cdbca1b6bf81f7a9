// The camera list and the USB camera scanner on the real sysfs code against a UVC camera (the simulated OB-9) in a
// umockdev test bed: the capture node with its USB ids and name, the metadata node left out, a pass of the
// scanner, and the camera gone after its unplug. Each test function runs in a process of its own.
#include "ClSysfsCameraList.h"
#include "ClUsbCamScanner.h"
#include "Ob9Bed.h"

#include <QtTest>

class TestCameraListUmockdev : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!umockdevPreloaded())
            QSKIP("needs umockdev's preload library (run under umockdev-wrapper)");
    }

    void listAndScan()
    {
        Ob9Bed ob9;
        ob9.plug();
        ClSysfsCameraList list;
        const QList<ClCameraInfo> cameras = list.availableCameras();
        QCOMPARE(cameras.size(), 1);
        QCOMPARE(cameras[0].devicePath(), QString("/dev/video0"));
        QCOMPARE(cameras[0].deviceName(), QString("/dev/video0:09a1001f"));
        QCOMPARE(cameras[0].vendorId(), quint16(0x09A1));
        QCOMPARE(cameras[0].productId(), quint16(0x001F));
        QVERIFY2(cameras[0].description().contains("TAVO ob-9"), qPrintable(cameras[0].description()));

        // The scanner's default list is this one.
        ClUsbCamScanner scanner(nullptr);
        scanner.scan();
        QCOMPARE(scanner.lastPass().size(), 1);
        QCOMPARE(scanner.lastPass()[0].strId, QString("/dev/video0:09a1001f"));

        ob9.unplug();
        QVERIFY(list.availableCameras().isEmpty());
        scanner.scan();
        QVERIFY(scanner.lastPass().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCameraListUmockdev)
#include "tst_cameralistumockdev.moc"
