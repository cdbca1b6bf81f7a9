#ifndef CLSYSFSCAMERALIST_H
#define CLSYSFSCAMERALIST_H

#include "AbsCameraList.h"

#include <QString>

// The camera list of Linux, read from sysfs: every video4linux node that captures video (uvcvideo's metadata
// nodes are left out), with the USB vendor id, product id and product name of the USB device it belongs to.
class ClSysfsCameraList : public AbsCameraList
{
public:
    // strSysRoot: where sysfs is mounted; strDevRoot: the folder of the device nodes.
    explicit ClSysfsCameraList(const QString& strSysRoot = QStringLiteral("/sys"),
                               const QString& strDevRoot = QStringLiteral("/dev"));

    QList<ClCameraInfo> availableCameras() const override;

    // The camera a sysfs node entry ("video2") stands for; null when it is no capture node.
    ClCameraInfo cameraOf(const QString& strNode) const;

private:
    struct UsbIds
    {
        quint16 usVendorId = 0;
        quint16 usProductId = 0;
        QString strProduct;
        bool bFound = false;
    };

    bool isCaptureNode(const QString& strNode, const QString& strNodeDir) const;
    UsbIds usbParentOf(const QString& strNodeDir) const;

    QString m_strSysRoot;
    QString m_strDevRoot;
};

#endif // CLSYSFSCAMERALIST_H
