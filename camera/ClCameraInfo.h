#ifndef CLCAMERAINFO_H
#define CLCAMERAINFO_H

#include <QString>

// Description of one camera of the system camera list, held by value.
// The device name is the camera's id: the node, a colon and the USB vendor and product ids as
// 8 lower-case hex digits ("/dev/video2:09a10022"; "00000000" for a node that is not on USB).
class ClCameraInfo
{
public:
    ClCameraInfo() = default;
    ClCameraInfo(const QString& strDevicePath, quint16 usVendorId, quint16 usProductId, const QString& strDescription);

    bool isNull() const { return m_strDevicePath.isEmpty(); }

    QString deviceName() const;
    QString description() const { return m_strDescription; }
    QString devicePath() const { return m_strDevicePath; }
    quint16 vendorId() const { return m_usVendorId; }
    quint16 productId() const { return m_usProductId; }

    // The id that a node with these USB ids gets.
    static QString makeDeviceName(const QString& strDevicePath, quint16 usVendorId, quint16 usProductId);

    bool operator==(const ClCameraInfo& other) const;
    bool operator!=(const ClCameraInfo& other) const { return !(*this == other); }

private:
    QString m_strDevicePath;
    QString m_strDescription;
    quint16 m_usVendorId = 0;
    quint16 m_usProductId = 0;
};

#endif // CLCAMERAINFO_H
