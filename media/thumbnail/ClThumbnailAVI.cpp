#include "ClThumbnailAVI.h"

#include "AviFirstFrame.h"
#include "ClVideoSurface.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMediaPlayer>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace {

// Quiet time after the last change of a watched file before it is read again: a copy in progress is not read
// at each of its writes.
constexpr int kReloadQuietMs = 300;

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

ClThumbnailAVI::ClThumbnailAVI(QQuickItem* parent) : QQuickPaintedItem(parent) {}

ClThumbnailAVI::~ClThumbnailAVI()
{
    delete m_pPlayer;
    delete m_pSurface;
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
    m_qstrSource = path;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("avi"), Qt::CaseInsensitive) == 0) {
        m_picture = getFirstFrame(path);
    } else if (suffix.compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0) {
        startPlayer(path);
        return;
    } else {
        m_picture = QImage(path);
    }
    if (m_picture.isNull()) {
        m_scaled = QImage();
        watchUntilLoaded(path);
        return;
    }
    if (m_pWatcher && !m_pWatcher->files().isEmpty())
        m_pWatcher->removePaths(m_pWatcher->files());
    m_scaled = scaledToItem(m_picture);
}

void ClThumbnailAVI::watchUntilLoaded(const QString& path)
{
    if (!m_pWatcher) {
        m_pWatcher = new QFileSystemWatcher(this);
        m_pReload = new QTimer(this);
        m_pReload->setSingleShot(true);
        m_pReload->setInterval(kReloadQuietMs);
        connect(m_pWatcher, &QFileSystemWatcher::fileChanged, m_pReload, qOverload<>(&QTimer::start));
        connect(m_pReload, &QTimer::timeout, this, &ClThumbnailAVI::reload);
    }
    if (!m_pWatcher->files().isEmpty() && m_pWatcher->files() != QStringList{path})
        m_pWatcher->removePaths(m_pWatcher->files());
    if (QFileInfo::exists(path) && !m_pWatcher->files().contains(path))
        m_pWatcher->addPath(path);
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

void ClThumbnailAVI::startPlayer(const QString& path)
{
    // A player only for a video: making one costs the back end's set-up, too much for every picture.
    if (!looksLikeMp4(path))
        return;
    m_iFramesSeen = 0;
    m_pSurface = new ClVideoSurface();
    m_pPlayer = new QMediaPlayer(nullptr, QMediaPlayer::VideoSurface);
    m_pPlayer->setVideoOutput(m_pSurface);
    m_pPlayer->setMuted(true);
    connect(m_pSurface, &ClVideoSurface::fnSurfaceStopped, this, &ClThumbnailAVI::onMediaPlayerStop);
    connect(m_pPlayer, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this, &ClThumbnailAVI::releasePlayer,
            Qt::QueuedConnection);
    m_pPlayer->setMedia(QUrl::fromLocalFile(path));
    m_pPlayer->play();
    m_pPlayer->setPosition(1000);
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
