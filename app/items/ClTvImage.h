#ifndef CLTVIMAGE_H
#define CLTVIMAGE_H

#include <QImage>
#include <QQuickPaintedItem>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>

// The QML item "TvImage": one picture scaled to a requested size, and a hit test that tells whether a point
// falls on an opaque pixel of it, so that irregular buttons on transparent windows take presses only where
// they are drawn.
class ClTvImage : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl sourceUrl READ sourceUrl WRITE setSourceUrl)
    Q_PROPERTY(QUrl overUrl READ overUrl WRITE setOverUrl)
    Q_PROPERTY(QString sourcePath READ sourcePath WRITE setSourcePath)
    Q_PROPERTY(QString overPath READ overPath WRITE setOverPath)
    Q_PROPERTY(QSize sourceSize READ sourceSize WRITE setSourceSize)
    Q_PROPERTY(double paintedHeight READ paintedHeight WRITE storePaintedHeight NOTIFY paintedHeightChanged)
    Q_PROPERTY(double paintedWidth READ paintedWidth WRITE storePaintedWidth NOTIFY paintedWidthChanged)
    Q_PROPERTY(QVariant sourceImg READ getSourceImg WRITE setSourceImg)

public:
    explicit ClTvImage(QQuickItem* parent = nullptr);

    static int registerQmlType();

    // A path QImage can open for a resource path or URL text (":/x", ":x", "qrc:/x", "file:///x" or a path).
    static QString loadablePath(const QString& text);

    QUrl sourceUrl() const { return m_sourceUrl; }
    QUrl overUrl() const { return m_overUrl; }
    QString sourcePath() const { return m_sourcePath; }
    QString overPath() const { return m_overPath; }
    QSize sourceSize() const { return m_sourceSize; }
    double paintedHeight() const { return m_dPaintedHeight; }
    double paintedWidth() const { return m_dPaintedWidth; }
    // "null", "ready" or "error".
    QString status() const;

    void paint(QPainter* painter) override;

    virtual QVariant getSourceImg();
    virtual void setSourceImg(QVariant image);
    virtual void setPaintedWidth(double width);
    virtual void setPaintedHeight(double height);

    Q_INVOKABLE void setSourceUrl(QUrl urlImg);
    Q_INVOKABLE void setOverUrl(QUrl urlImg);
    Q_INVOKABLE void setSourcePath(QString path);
    Q_INVOKABLE void setOverPath(QString path);
    Q_INVOKABLE void setSourceSize(QSize sourceSize);
    Q_INVOKABLE int isButton(int x, int y);
    // Only the opaque pixels belong to the item: a mouse area that takes this item as its containment mask
    // feels the pointer only where the picture is drawn.
    bool contains(const QPointF& point) const override;
    // The opaque pixels, in item coordinates.
    QRegion opaqueRegion() const;

signals:
    void paintedWidthChanged(double width);
    void paintedHeightChanged(double height);

private:
    void storePaintedWidth(double width);
    void storePaintedHeight(double height);
    // Loads a picture; the status follows the outcome of the latest load.
    void loadPicture(const QString& text, QImage* target) const;
    // The source picture is decoded when first needed (painted, hit-tested, read): a hidden button never pays
    // for its picture.
    void deferSource(const QString& text);
    void loadPendingSource() const;

    QUrl m_sourceUrl;
    QUrl m_overUrl;
    QString m_sourcePath;
    QString m_overPath;
    mutable QString m_pendingSource;
    mutable bool m_bSourcePending = false;
    mutable QImage m_original; // as loaded or given
    mutable QImage m_picture;  // what is painted and hit-tested: the original scaled to sourceSize after a paint
    QImage m_over;
    double m_dPaintedHeight = 0;
    double m_dPaintedWidth = 0;
    QSize m_sourceSize{-1, -1};
    mutable QString m_strStatus{QStringLiteral("null")};
};

#endif // CLTVIMAGE_H
