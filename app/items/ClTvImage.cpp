/*
 * Keeps a source picture that is decoded lazily, scales it to sourceSize when painting, and uses
 * its alpha channel for hit testing and the opaque region. The status string follows the latest
 * load and becomes "ready" only after a paint.
 */
#include "ClTvImage.h"

#include <QPainter>
#include <QQmlEngine>
#include <QVector>
#include <QtMath>

ClTvImage::ClTvImage(QQuickItem* parent) : QQuickPaintedItem(parent) {}

int ClTvImage::registerQmlType()
{
    return qmlRegisterType<ClTvImage>("tavo.TvImage", 1, 0, "TvImage");
}

QString ClTvImage::loadablePath(const QString& text)
{
    // For example, "qrc:/img/a.png" has the URL path "/img/a.png" and becomes ":/img/a.png".
    if (text.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive)) {
        const QUrl url(text);
        QString path = url.path();
        if (!path.startsWith(QLatin1Char('/')))
            path.prepend(QLatin1Char('/'));
        return QLatin1Char(':') + path;
    }
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(text).toLocalFile();
    // For example, ":img/a.png" becomes ":/img/a.png"; text already starting with ":/" is kept as
    // it is.
    if (text.startsWith(QLatin1Char(':')) && !text.startsWith(QLatin1String(":/")))
        return QLatin1String(":/") + text.midRef(1);
    return text;
}

void ClTvImage::loadPicture(const QString& text, QImage* target) const
{
    QImage image(loadablePath(text));
    *target = image;
    // A successful load sets "null", not "ready"; only paint sets "ready".
    m_strStatus = image.isNull() ? QStringLiteral("error") : QStringLiteral("null");
}

void ClTvImage::deferSource(const QString& text)
{
    m_pendingSource = text;
    m_bSourcePending = true;
    // The scheduled paint calls loadPendingSource, which decodes the picture.
    update();
}

void ClTvImage::loadPendingSource() const
{
    if (!m_bSourcePending)
        return;
    // The flag is cleared before loading, so a failed load is not retried on every access.
    m_bSourcePending = false;
    loadPicture(m_pendingSource, &m_original);
    // The picture is reset to the unscaled original, so the next paint scales it again.
    m_picture = m_original;
}

void ClTvImage::setSourcePath(QString path)
{
    m_sourcePath = path;
    deferSource(path);
}

void ClTvImage::setSourceUrl(QUrl urlImg)
{
    m_sourceUrl = urlImg;
    deferSource(urlImg.toString());
}

QString ClTvImage::status() const
{
    loadPendingSource();
    return m_strStatus;
}

void ClTvImage::setOverPath(QString path)
{
    m_overPath = path;
    loadPicture(path, &m_over);
    update();
}

void ClTvImage::setOverUrl(QUrl urlImg)
{
    m_overUrl = urlImg;
    loadPicture(urlImg.toString(), &m_over);
    update();
}

void ClTvImage::setSourceSize(QSize sourceSize)
{
    m_sourceSize = sourceSize;
}

void ClTvImage::setSourceImg(QVariant image)
{
    // A given image replaces any pending path; a variant that is not an image leaves a null
    // picture.
    m_bSourcePending = false;
    m_original = image.canConvert<QImage>() ? image.value<QImage>() : QImage();
    m_picture = m_original;
    // A stale error from an earlier path load would otherwise make paint return early.
    if (m_strStatus == QLatin1String("error"))
        m_strStatus = QStringLiteral("null");
    update();
}

QVariant ClTvImage::getSourceImg()
{
    loadPendingSource();
    return QVariant::fromValue(m_picture);
}

void ClTvImage::setPaintedWidth(double width)
{
    m_dPaintedWidth = width;
    emit paintedWidthChanged(width);
}

void ClTvImage::setPaintedHeight(double height)
{
    m_dPaintedHeight = height;
    emit paintedHeightChanged(height);
}

void ClTvImage::storePaintedWidth(double width)
{
    if (qFuzzyCompare(width, m_dPaintedWidth))
        return;
    setPaintedWidth(width);
}

void ClTvImage::storePaintedHeight(double height)
{
    if (qFuzzyCompare(height, m_dPaintedHeight))
        return;
    setPaintedHeight(height);
}

void ClTvImage::paint(QPainter* painter)
{
    loadPendingSource();
    if (m_strStatus == QLatin1String("error"))
        return;
    if (m_original.isNull()) {
        m_strStatus = QStringLiteral("null");
        return;
    }
    // -1 means "follow the item": a 120-pixel-wide item scales the picture to 120 wide. The value
    // is written back, so later resizes keep that size.
    if (m_sourceSize.width() == -1)
        m_sourceSize.setWidth(int(width()));
    if (m_sourceSize.height() == -1)
        m_sourceSize.setHeight(int(height()));
    // Scaled once per size, always from the picture as loaded.
    if (m_picture.size() != m_sourceSize)
        m_picture = m_original.scaled(m_sourceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter->drawImage(QPointF(0, 0), m_picture);
    // These setters emit on every paint, unlike the store* writes from QML.
    setPaintedWidth(m_picture.width());
    setPaintedHeight(m_picture.height());
    m_strStatus = QStringLiteral("ready");
}

int ClTvImage::isButton(int x, int y)
{
    loadPendingSource();
    // Points outside the picture count as not on the button.
    if (!m_picture.valid(x, y))
        return 0;
    return qAlpha(m_picture.pixel(x, y)) != 0 ? 1 : 0;
}

QRegion ClTvImage::opaqueRegion() const
{
    loadPendingSource();
    // One band per row, its runs of opaque pixels from left to right, as QRegion::setRects wants them.
    QVector<QRect> runs;
    for (int y = 0; y < m_picture.height(); ++y) {
        int start = -1;
        // x runs one past the last column, so a run reaching the right edge still closes. For a
        // row with alphas 0, 255, 255, the run starts at 1, closes at x = 3 and gives QRect(1, y,
        // 2, 1).
        for (int x = 0; x <= m_picture.width(); ++x) {
            const bool opaque = x < m_picture.width() && qAlpha(m_picture.pixel(x, y)) != 0;
            if (opaque && start < 0)
                start = x;
            else if (!opaque && start >= 0) {
                runs << QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    QRegion region;
    // setRects is called only when there is at least one run; otherwise the region stays empty.
    if (!runs.isEmpty())
        region.setRects(runs.constData(), runs.size());
    return region;
}

bool ClTvImage::contains(const QPointF& point) const
{
    loadPendingSource();
    // Flooring maps -0.5 to -1, which valid() rejects, whereas truncation would have given 0.
    const QPoint p(qFloor(point.x()), qFloor(point.y()));
    return m_picture.valid(p) && qAlpha(m_picture.pixel(p)) != 0;
}
