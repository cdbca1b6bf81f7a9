/*
 * Lists the Linux video capture nodes by reading sysfs. Each node entry is sorted by number,
 * resolved to its device folder, and kept only if it captures video. The USB device above it
 * supplies the vendor id, product id and product name. Both roots are fields, so the whole walk
 * can run on another tree.
 */
#include "ClSysfsCameraList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// At most 4096 bytes are read and surrounding white space is trimmed. A file that cannot be opened
// gives an empty text.
QString readAttribute(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(4096)).trimmed();
}

bool readHex16(const QString& strPath, quint16* pValue)
{
    bool bOk = false;
    // sysfs writes ids as hex text, so "09a1\n" trims to "09a1" and gives 0x09a1. An empty or
    // unreadable file fails toUInt, and a value above 0xffff is refused.
    const uint ulValue = readAttribute(strPath).toUInt(&bOk, 16);
    if (!bOk || ulValue > 0xffff)
        return false;
    *pValue = quint16(ulValue);
    return true;
}

// The number of a node entry ("video12" gives 12).
uint nodeNumber(const QString& strNode)
{
    // Skips the five letters of "video". A tail that is not a number gives 0.
    return strNode.midRef(5).toUInt();
}

// Asks the driver whether the node captures video. -1: the node cannot be asked.
int queryCapture(const QString& strDevicePath)
{
    // O_NONBLOCK keeps open from waiting on a busy device, and O_CLOEXEC keeps the descriptor out
    // of child processes.
    const int fd = ::open(QFile::encodeName(strDevicePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    v4l2_capability cap = {};
    int nResult = -1;
    if (::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
        // With V4L2_CAP_DEVICE_CAPS set, capabilities covers the whole device and device_caps
        // covers this node. A metadata node of a capture camera therefore answers 0.
        const quint32 ulCaps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        nResult = (ulCaps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)) ? 1 : 0;
    }
    ::close(fd);
    return nResult;
}

} // namespace

ClSysfsCameraList::ClSysfsCameraList(const QString& strSysRoot, const QString& strDevRoot)
    : m_strSysRoot(strSysRoot)
    , m_strDevRoot(strDevRoot)
{
}

QList<ClCameraInfo> ClSysfsCameraList::availableCameras() const
{
    QDir classDir(m_strSysRoot + QStringLiteral("/class/video4linux"));
    QStringList nodes =
        classDir.entryList({QStringLiteral("video*")}, QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    // Numeric order puts video2 before video10, where plain text order would not. Equal numbers
    // fall back to the text.
    std::sort(nodes.begin(), nodes.end(), [](const QString& a, const QString& b) {
        return nodeNumber(a) < nodeNumber(b) || (nodeNumber(a) == nodeNumber(b) && a < b);
    });

    QList<ClCameraInfo> cameras;
    for (const QString& strNode : qAsConst(nodes)) {
        const ClCameraInfo info = cameraOf(strNode);
        if (!info.isNull())
            cameras.append(info);
    }
    return cameras;
}

ClCameraInfo ClSysfsCameraList::cameraOf(const QString& strNode) const
{
    const QString strNodeDir =
        QFileInfo(m_strSysRoot + QStringLiteral("/class/video4linux/") + strNode).canonicalFilePath();
    if (strNodeDir.isEmpty() || !isCaptureNode(strNode, strNodeDir))
        return ClCameraInfo();

    const UsbIds usb = usbParentOf(strNodeDir);
    QString strDescription = usb.strProduct;
    // A node with no USB parent, or a USB device without a product name, uses the driver's name
    // attribute.
    if (strDescription.isEmpty())
        strDescription = readAttribute(strNodeDir + QStringLiteral("/name"));
    // A node with no USB parent keeps ids 0, so its device name ends in "00000000".
    return ClCameraInfo(m_strDevRoot + QLatin1Char('/') + strNode, usb.usVendorId, usb.usProductId, strDescription);
}

// The driver answers when the node can be opened; otherwise the node's index tells: a capture driver registers
// its capture node first (index 0), uvcvideo's metadata node comes after it.
bool ClSysfsCameraList::isCaptureNode(const QString& strNode, const QString& strNodeDir) const
{
    const int nQueried = queryCapture(m_strDevRoot + QLatin1Char('/') + strNode);
    if (nQueried >= 0)
        return nQueried == 1;
    const QString strIndex = readAttribute(strNodeDir + QStringLiteral("/index"));
    // A node without an index attribute is taken as a capture node.
    return strIndex.isEmpty() || strIndex == QLatin1String("0");
}

// Walks up from the node to the first folder that describes a USB device.
ClSysfsCameraList::UsbIds ClSysfsCameraList::usbParentOf(const QString& strNodeDir) const
{
    UsbIds ids;
    const QString strDevices = QFileInfo(m_strSysRoot + QStringLiteral("/devices")).canonicalFilePath();
    QDir dir(strNodeDir);
    while (dir.cdUp()) {
        const QString strPath = dir.absolutePath();
        // The walk stops at the root or once it leaves the devices tree, so a non-USB node ends
        // with ids 0.
        if (strPath == QLatin1String("/") || (!strDevices.isEmpty() && !strPath.startsWith(strDevices)))
            break;
        if (QFile::exists(strPath + QStringLiteral("/idVendor"))
            && QFile::exists(strPath + QStringLiteral("/idProduct"))) {
            if (readHex16(strPath + QStringLiteral("/idVendor"), &ids.usVendorId)
                && readHex16(strPath + QStringLiteral("/idProduct"), &ids.usProductId)) {
                ids.strProduct = readAttribute(strPath + QStringLiteral("/product"));
                ids.bFound = true;
            } else {
                // An unreadable id clears both ids, and the walk still stops at this first USB
                // folder instead of climbing further.
                ids.usVendorId = ids.usProductId = 0;
            }
            break;
        }
    }
    return ids;
}
