/*
 * Runs ClSysfsCameraList against FakeSysfsTree, a throwaway sys and dev tree built for each test,
 * and checks the camera records it produces. There is one record per capture node, ordered by node
 * number, named by the node path, a colon and eight lower-case hex digits of vendor and product
 * id. Metadata nodes are left out, and non-USB nodes and unreadable ids get zeros. An empty or
 * missing tree gives an empty list. The last test reads the machine's own tree and skips when
 * there are no video nodes.
 */
#include "ClSysfsCameraList.h"
#include "FakeSysfsTree.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class TestSysfsCameraList : public QObject
{
    Q_OBJECT

private slots:
    void capturesOnlyWithUsbIds();
    void twinCamerasOnTwoPorts();
    void nonUsbAndOddIds();
    void numericOrderAndUnplug();
    void emptyOrMissingTree();
    void realSystemList();
};

// A document camera and a webcam on uvcvideo: each has a capture node and a metadata node.
void TestSysfsCameraList::capturesOnlyWithUsbIds()
{
    FakeSysfsTree tree;
    QVERIFY(tree.isValid());
    tree.addUsbDevice(QStringLiteral("1-1"), QStringLiteral("09a1"), QStringLiteral("0022"),
                      QStringLiteral("YV6 Document Camera"));
    // The third argument is 0 for a capture node and 1 for a metadata node. Only the 0 nodes,
    // video0 and video2, must appear.
    tree.addUsbNode(QStringLiteral("1-1"), 0, 0, QStringLiteral("YV6: YV6"));
    tree.addUsbNode(QStringLiteral("1-1"), 1, 1, QStringLiteral("YV6: YV6"));
    tree.addUsbDevice(QStringLiteral("1-4"), QStringLiteral("046d"), QStringLiteral("0825"),
                      QStringLiteral("Webcam C270"));
    tree.addUsbNode(QStringLiteral("1-4"), 2, 0, QStringLiteral("UVC Camera (046d:0825)"));
    tree.addUsbNode(QStringLiteral("1-4"), 3, 1, QStringLiteral("UVC Camera (046d:0825)"));

    const QList<ClCameraInfo> cameras = ClSysfsCameraList(tree.sysRoot(), tree.devRoot()).availableCameras();
    QCOMPARE(cameras.size(), 2);
    QCOMPARE(cameras[0].deviceName(), tree.devRoot() + QStringLiteral("/video0:09a10022"));
    QCOMPARE(cameras[0].devicePath(), tree.devRoot() + QStringLiteral("/video0"));
    // The description comes from the USB device's product name, not from the node's own name.
    QCOMPARE(cameras[0].description(), QStringLiteral("YV6 Document Camera"));
    QCOMPARE(cameras[0].vendorId(), quint16(0x09a1));
    QCOMPARE(cameras[0].productId(), quint16(0x0022));
    QCOMPARE(cameras[1].deviceName(), tree.devRoot() + QStringLiteral("/video2:046d0825"));
    QCOMPARE(cameras[1].description(), QStringLiteral("Webcam C270"));
}

void TestSysfsCameraList::twinCamerasOnTwoPorts()
{
    FakeSysfsTree tree;
    for (const QString& strPort : {QStringLiteral("1-2"), QStringLiteral("1-3")}) {
        tree.addUsbDevice(strPort, QStringLiteral("09a1"), QStringLiteral("0021"), QStringLiteral("NZ4"));
    }
    tree.addUsbNode(QStringLiteral("1-2"), 4, 0, QStringLiteral("NZ4"));
    tree.addUsbNode(QStringLiteral("1-2"), 5, 1, QStringLiteral("NZ4"));
    tree.addUsbNode(QStringLiteral("1-3"), 6, 0, QStringLiteral("NZ4"));
    tree.addUsbNode(QStringLiteral("1-3"), 7, 1, QStringLiteral("NZ4"));

    const QList<ClCameraInfo> cameras = ClSysfsCameraList(tree.sysRoot(), tree.devRoot()).availableCameras();
    QCOMPARE(cameras.size(), 2);
    // Identical ids on two ports still give distinct names, because the node number is part of the
    // name.
    QVERIFY(cameras[0].deviceName().endsWith(QStringLiteral("/video4:09a10021")));
    QVERIFY(cameras[1].deviceName().endsWith(QStringLiteral("/video6:09a10021")));
    QVERIFY(cameras[0].deviceName() != cameras[1].deviceName());
}

// A node of no USB device ends in zeros and is named by the driver; ids are lower-case whatever sysfs writes; a
// device without a product name is named by its node.
void TestSysfsCameraList::nonUsbAndOddIds()
{
    FakeSysfsTree tree;
    tree.addPlatformNode(0, QStringLiteral("vivid-000-vid-cap"));
    tree.addUsbDevice(QStringLiteral("2-1"), QStringLiteral("09A1"), QStringLiteral("001D"), QString());
    tree.addUsbNode(QStringLiteral("2-1"), 1, 0, QStringLiteral("Q27 Camera"));
    // "zzzz" is not hex, so the whole id becomes 00000000 even though the product part is valid.
    tree.addUsbDevice(QStringLiteral("2-2"), QStringLiteral("zzzz"), QStringLiteral("0001"), QStringLiteral("Broken"));
    tree.addUsbNode(QStringLiteral("2-2"), 2, 0, QStringLiteral("Broken ids"));

    const QList<ClCameraInfo> cameras = ClSysfsCameraList(tree.sysRoot(), tree.devRoot()).availableCameras();
    QCOMPARE(cameras.size(), 3);
    QCOMPARE(cameras[0].deviceName(), tree.devRoot() + QStringLiteral("/video0:00000000"));
    QCOMPARE(cameras[0].description(), QStringLiteral("vivid-000-vid-cap"));
    QCOMPARE(cameras[1].deviceName(), tree.devRoot() + QStringLiteral("/video1:09a1001d"));
    QCOMPARE(cameras[1].description(), QStringLiteral("Q27 Camera"));
    QCOMPARE(cameras[2].deviceName(), tree.devRoot() + QStringLiteral("/video2:00000000"));
}

void TestSysfsCameraList::numericOrderAndUnplug()
{
    FakeSysfsTree tree;
    tree.addUsbDevice(QStringLiteral("1-1"), QStringLiteral("09a1"), QStringLiteral("0022"), QStringLiteral("A"));
    tree.addUsbNode(QStringLiteral("1-1"), 10, 0, QStringLiteral("A"));
    tree.addUsbDevice(QStringLiteral("1-2"), QStringLiteral("09a1"), QStringLiteral("0020"), QStringLiteral("B"));
    tree.addUsbNode(QStringLiteral("1-2"), 2, 0, QStringLiteral("B"));

    ClSysfsCameraList list(tree.sysRoot(), tree.devRoot());
    QList<ClCameraInfo> cameras = list.availableCameras();
    QCOMPARE(cameras.size(), 2);
    QVERIFY(cameras[0].deviceName().endsWith(QStringLiteral("/video2:09a10020")));
    // video10 sorts after video2, so the order is numeric; a text sort would put "video10" first.
    QVERIFY(cameras[1].deviceName().endsWith(QStringLiteral("/video10:09a10022")));

    // The same list object is reused, and its result changes, so each call reads the tree again.
    tree.removeNode(2);
    cameras = list.availableCameras();
    QCOMPARE(cameras.size(), 1);
    QVERIFY(cameras[0].deviceName().endsWith(QStringLiteral("/video10:09a10022")));
}

void TestSysfsCameraList::emptyOrMissingTree()
{
    FakeSysfsTree tree;
    QVERIFY(ClSysfsCameraList(tree.sysRoot(), tree.devRoot()).availableCameras().isEmpty());
    // A root that does not exist gives an empty list rather than a failure.
    QVERIFY(
        ClSysfsCameraList(tree.sysRoot() + QStringLiteral("/nothing"), tree.devRoot()).availableCameras().isEmpty());
}

// On a machine with cameras, every entry names a real capture node.
void TestSysfsCameraList::realSystemList()
{
    const QList<ClCameraInfo> cameras = ClSysfsCameraList().availableCameras();
    const QStringList nodes = QDir(QStringLiteral("/sys/class/video4linux"))
                                  .entryList({QStringLiteral("video*")}, QDir::AllEntries | QDir::System);
    if (nodes.isEmpty())
        QSKIP("no video4linux nodes on this machine");
    // There can be no more cameras than nodes, since metadata nodes are dropped.
    QVERIFY(cameras.size() <= nodes.size());
    // For example, /dev/video0:09a10022 matches, while an id with upper-case hex would not.
    const QRegularExpression idForm(QStringLiteral("^/dev/video[0-9]+:[0-9a-f]{8}$"));
    for (const ClCameraInfo& camera : cameras) {
        QVERIFY2(idForm.match(camera.deviceName()).hasMatch(), qPrintable(camera.deviceName()));
        QVERIFY2(QFile::exists(camera.devicePath()), qPrintable(camera.devicePath()));
    }
}

QTEST_GUILESS_MAIN(TestSysfsCameraList)
#include "tst_sysfscameralist.moc"
