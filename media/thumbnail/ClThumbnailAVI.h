#ifndef CLTHUMBNAILAVI_H
#define CLTHUMBNAILAVI_H

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QQuickPaintedItem>

class ClThumbnailWatcher;
class ClVideoSurface;
class QMediaPlayer;
class QTimer;

// One picture of a file, stretched to the item: the first frame of a recording (".avi"), a frame near one
// second into a video (".mp4"), or the file itself loaded as a picture.
class ClThumbnailAVI : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)
public:
    explicit ClThumbnailAVI(QQuickItem* parent = nullptr);
    ~ClThumbnailAVI() override;

    // The local path of the shown file.
    QString source() const { return m_qstrSource; }
    // A file URL, with its escapes, or a path (with "/" or "\\" separators).
    static QString localPathOf(const QString& source);
    void setSource(const QString& source);

    void paint(QPainter* painter) override;

    virtual QImage getDispImage();
    virtual void setDispImage(QImage image);

    // The picture as it is drawn: stretched to the item's size when it was taken.
    QImage scaledImage() const { return m_scaled; }
    // The first picture of an AVI recording; null when there is none.
    QImage getFirstFrame(const QString& path);
    // The files watched for the tiles that got no picture from them yet, all tiles together.
    static QStringList watchedFiles();

public slots:
    void onMediaPlayerStop(QImage in_clImage);

private:
    friend class ClThumbnailWatcher;
    // A file that gave no picture yet is watched: one still being copied in shows once it is written.
    void watchUntilLoaded(const QString& path);
    void unwatch();
    // The watched file changed: it is read again once it has been quiet a moment, or after the longest wait.
    void fileChanged();
    void reload();
    // False when the file does not look like a video (yet).
    bool startPlayer(const QString& path);
    void releasePlayer();
    QImage scaledToItem(const QImage& image) const;

    QFile m_file;
    QImage m_picture;
    QString m_qstrSource;
    QImage m_scaled; // drawn on the render thread: a QImage, not a QPixmap
    ClVideoSurface* m_pSurface = nullptr;
    QMediaPlayer* m_pPlayer = nullptr;
    int m_iFramesSeen = 0;
    QTimer* m_reload = nullptr;
    QElapsedTimer m_changedSince; // since the first change not read yet
    bool m_watched = false;
};

#endif // CLTHUMBNAILAVI_H
