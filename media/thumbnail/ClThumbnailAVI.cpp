#include "ClThumbnailAVI.h"

#include "AviFirstFrame.h"
#include "ClVideoSurface.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMediaPlayer>
#include <QMultiHash>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// Quiet time after the last change of a watched file before it is read again: a copy in progress is not read
// at each of its writes. A file that keeps changing is read again after the longest wait all the same.
constexpr int kReloadQuietMs = 300;
constexpr int kReloadLongestMs = 1500;

// Whether the file starts as an ISO media file does (a box such as "ftyp" at byte 4): anything else is not
// handed to the media back end, which would only report it can not read it.
bool looksLikeMp4(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray box = file.read(8).mid(4);
    for (const char* type : {"ftyp", "moov", "mdat", "wide", "free", "skip"}) {
        if (box == type)
            return true;
    }
    return false;
}

} // namespace

// One file system watcher for all tiles: a watch per file, not an inotify instance per tile (a user has few).
class ClThumbnailWatcher : public QObject
{
public:
    static ClThumbnailWatcher* instance(bool bCreate)
    {
        static QPointer<ClThumbnailWatcher> l_instance;
        if (!l_instance && bCreate && QCoreApplication::instance())
            l_instance = new ClThumbnailWatcher(QCoreApplication::instance());
        return l_instance;
    }
    void watch(ClThumbnailAVI* pTile, const QString& path)
    {
        m_tiles.insert(path, pTile);
        if (QFileInfo::exists(path) && !m_watcher.files().contains(path))
            m_watcher.addPath(path);
    }
    void unwatch(ClThumbnailAVI* pTile)
    {
        for (auto it = m_tiles.begin(); it != m_tiles.end();) {
            if (it.value() != pTile) {
                ++it;
                continue;
            }
            const QString path = it.key();
            it = m_tiles.erase(it);
            if (!m_tiles.contains(path) && m_watcher.files().contains(path))
                m_watcher.removePath(path);
        }
    }
    QStringList files() const { return m_watcher.files(); }

private:
    explicit ClThumbnailWatcher(QObject* parent) : QObject(parent)
    {
        connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
            for (ClThumbnailAVI* pTile : m_tiles.values(path))
                pTile->fileChanged();
            // A file replaced (renamed over, removed and made again) is watched again where it is.
            if (m_tiles.contains(path) && QFileInfo::exists(path) && !m_watcher.files().contains(path))
                m_watcher.addPath(path);
        });
    }

    QFileSystemWatcher m_watcher;
    QMultiHash<QString, ClThumbnailAVI*> m_tiles;
};

ClThumbnailAVI::ClThumbnailAVI(QQuickItem* parent) : QQuickPaintedItem(parent) {}

ClThumbnailAVI::~ClThumbnailAVI()
{
    unwatch();
    delete m_pPlayer;
    delete m_pSurface;
}

QStringList ClThumbnailAVI::watchedFiles()
{
    const ClThumbnailWatcher* pWatcher = ClThumbnailWatcher::instance(false);
    return pWatcher ? pWatcher->files() : QStringList();
}

// A local path from a file URL (its escapes decoded) or from a plain path, with Windows separators made plain.
QString ClThumbnailAVI::localPathOf(const QString& source)
{
    if (source.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(source).toLocalFile();
    QString path = source;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

void ClThumbnailAVI::setSource(const QString& source)
{
    // A video still being read for the previous source would put its picture over the new one.
    releasePlayer();
    const QString path = localPathOf(source);
    // The file shown before is of no interest any more; the same file read again keeps its watch while it is read,
    // so that a write landing meanwhile is not missed.
    if (path != m_qstrSource)
        unwatch();
    m_qstrSource = path;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("avi"), Qt::CaseInsensitive) == 0) {
        m_picture = getFirstFrame(path);
    } else if (suffix.compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0) {
        // A video not whole yet (still being copied) is watched until it reads.
        if (startPlayer(path))
            unwatch();
        else
            watchUntilLoaded(path);
        return;
    } else {
        m_picture = QImage(path);
    }
    if (m_picture.isNull()) {
        m_scaled = QImage();
        watchUntilLoaded(path);
        return;
    }
    unwatch();
    m_scaled = scaledToItem(m_picture);
}

void ClThumbnailAVI::watchUntilLoaded(const QString& path)
{
    ClThumbnailWatcher* pWatcher = ClThumbnailWatcher::instance(true);
    if (!pWatcher || m_watched)
        return;
    if (!m_reload) {
        m_reload = new QTimer(this);
        m_reload->setSingleShot(true);
        connect(m_reload, &QTimer::timeout, this, &ClThumbnailAVI::reload);
    }
    m_watched = true;
    pWatcher->watch(this, path);
}

void ClThumbnailAVI::unwatch()
{
    if (m_reload)
        m_reload->stop();
    if (!m_watched)
        return;
    m_watched = false;
    if (ClThumbnailWatcher* pWatcher = ClThumbnailWatcher::instance(false))
        pWatcher->unwatch(this);
}

void ClThumbnailAVI::fileChanged()
{
    if (!m_reload)
        return;
    if (!m_reload->isActive())
        m_changedSince.start();
    const qint64 llLeft = kReloadLongestMs - m_changedSince.elapsed();
    m_reload->start(int(qBound<qint64>(0, llLeft, kReloadQuietMs)));
}

void ClThumbnailAVI::reload()
{
    if (m_qstrSource.isEmpty())
        return;
    setSource(m_qstrSource);
    update();
}

QImage ClThumbnailAVI::scaledToItem(const QImage& image) const
{
    return image.scaled(int(width()), int(height()), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage ClThumbnailAVI::getFirstFrame(const QString& path)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray jpg = aviFirstFrameJpeg(m_file);
    m_file.close();
    return jpg.isEmpty() ? QImage() : QImage::fromData(jpg, "jpg");
}

void ClThumbnailAVI::paint(QPainter* painter)
{
    if (!m_picture.isNull())
        painter->drawImage(0, 0, m_scaled);
}

QImage ClThumbnailAVI::getDispImage()
{
    return m_picture;
}

void ClThumbnailAVI::setDispImage(QImage image)
{
    if (image.isNull())
        return;
    m_picture = image;
    m_scaled = scaledToItem(image);
    update();
}

void ClThumbnailAVI::onMediaPlayerStop(QImage in_clImage)
{
    // A picture of a player already let go (still queued when the source changed) is not shown.
    if (sender() && sender() != m_pSurface)
        return;
    // The first picture may come before the seek to one second.
    if (++m_iFramesSeen < 2)
        return;
    setDispImage(in_clImage);
    releasePlayer();
}

bool ClThumbnailAVI::startPlayer(const QString& path)
{
    // A player only for a video: making one costs the back end's set-up, too much for every picture.
    if (!looksLikeMp4(path))
        return false;
    m_iFramesSeen = 0;
    m_pSurface = new ClVideoSurface();
    m_pPlayer = new QMediaPlayer(nullptr, QMediaPlayer::VideoSurface);
    m_pPlayer->setVideoOutput(m_pSurface);
    m_pPlayer->setMuted(true);
    connect(m_pSurface, &ClVideoSurface::fnSurfaceStopped, this, &ClThumbnailAVI::onMediaPlayerStop);
    // A video that cannot be read (yet) is watched until it can.
    connect(
        m_pPlayer, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
        [this, pPlayer = m_pPlayer] {
            // Queued: the player may have been let go since.
            if (pPlayer != m_pPlayer)
                return;
            releasePlayer();
            watchUntilLoaded(m_qstrSource);
        },
        Qt::QueuedConnection);
    m_pPlayer->setMedia(QUrl::fromLocalFile(path));
    m_pPlayer->play();
    m_pPlayer->setPosition(1000);
    return true;
}

void ClThumbnailAVI::releasePlayer()
{
    if (!m_pPlayer)
        return;
    m_pPlayer->setPosition(0);
    disconnect(m_pSurface, nullptr, this, nullptr);
    disconnect(m_pPlayer, nullptr, this, nullptr);
    // The player is still inside its delivery of this frame: let it go once control is back in the loop.
    m_pPlayer->deleteLater();
    m_pSurface->deleteLater();
    m_pPlayer = nullptr;
    m_pSurface = nullptr;
}
