/*
 * Serves a camera list that the test fills with set(), and counts every read through
 * availableCameras() so a test can check how often the list was scanned. camera() builds an entry
 * at /dev/videoN, named "Camera N" when no name is given.
 */
#ifndef FAKECAMERALIST_H
#define FAKECAMERALIST_H

#include "AbsCameraList.h"

// A system camera list whose content the test sets before each pass.
class FakeCameraList : public AbsCameraList
{
public:
    QList<ClCameraInfo> availableCameras() const override
    {
        // The counter is mutable, so a read through the const override can still be counted.
        ++m_nReads;
        return m_cameras;
    }

    void set(const QList<ClCameraInfo>& cameras) { m_cameras = cameras; }
    int reads() const { return m_nReads; }

    static ClCameraInfo camera(int nVideo, quint16 usVendor, quint16 usProduct, const QString& strName = QString())
    {
        return ClCameraInfo(QStringLiteral("/dev/video%1").arg(nVideo), usVendor, usProduct,
                            strName.isEmpty() ? QStringLiteral("Camera %1").arg(nVideo) : strName);
    }

private:
    QList<ClCameraInfo> m_cameras;
    mutable int m_nReads = 0;
};

#endif // FAKECAMERALIST_H
