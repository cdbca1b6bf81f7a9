#ifndef CLAVIMAGE_H
#define CLAVIMAGE_H

#include <QImage>
#include <QMetaType>

// A picture travelling between threads: a deep copy of the image with its time base and stamps.
class ClAvImage
{
public:
    ClAvImage() = default;
    ClAvImage(QImage& image, double timeBase);

    const QImage& image() const { return m_image; }
    double timeBase() const { return m_timeBase; }
    qint64 pts() const { return m_pts; }
    qint64 dts() const { return m_dts; }
    qint64 userValue() const { return m_userValue; }
    int keyFrame() const { return m_keyFrame; }
    int pictureType() const { return m_pictureType; }

private:
    QImage m_image;
    double m_timeBase = 0.0;
    qint64 m_pts = 0;
    qint64 m_dts = 0;
    qint64 m_userValue = 0;
    int m_keyFrame = 1;
    int m_pictureType = 1;
};

Q_DECLARE_METATYPE(ClAvImage)

#endif // CLAVIMAGE_H
