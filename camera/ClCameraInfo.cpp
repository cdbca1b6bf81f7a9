/*
 * Holds one camera's node path, USB ids and description by value, and builds the device name that
 * serves as the camera's id. A null info, one with an empty path, has an empty device name.
 */
#include "ClCameraInfo.h"

ClCameraInfo::ClCameraInfo(const QString& strDevicePath, quint16 usVendorId, quint16 usProductId,
                           const QString& strDescription)
    : m_strDevicePath(strDevicePath)
    , m_strDescription(strDescription)
    , m_usVendorId(usVendorId)
    , m_usProductId(usProductId)
{
}

QString ClCameraInfo::deviceName() const
{
    if (isNull())
        return QString();
    return makeDeviceName(m_strDevicePath, m_usVendorId, m_usProductId);
}

// The ids become one 32-bit value, vendor in the high half, written as 8 zero-padded hex digits:
// vendor 0x09a1 and product 0x0022 give 0x09a10022, so "/dev/video2:09a10022".
QString ClCameraInfo::makeDeviceName(const QString& strDevicePath, quint16 usVendorId, quint16 usProductId)
{
    const quint32 ulIds = (quint32(usVendorId) << 16) | usProductId;
    return strDevicePath + QLatin1Char(':') + QStringLiteral("%1").arg(ulIds, 8, 16, QLatin1Char('0'));
}

// All four fields must match, so the same node with another description counts as a different
// camera.
bool ClCameraInfo::operator==(const ClCameraInfo& other) const
{
    return m_strDevicePath == other.m_strDevicePath && m_strDescription == other.m_strDescription
        && m_usVendorId == other.m_usVendorId && m_usProductId == other.m_usProductId;
}
