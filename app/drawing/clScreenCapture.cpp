#include "clScreenCapture.h"

#include "ClPortalScreenGrabber.h"
#include "ClScreenGrabber.h"
#include "CmnFunction.h"
#include "DiskSpaceCheck.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickView>
#include <QSaveFile>
#include <QTimerEvent>

namespace {

constexpr int kAreaDelayMs = 500;
const char* const kTimeFormat = "yyyyMMddhhmmss";

// An X client cannot read the screen of a Wayland session (XWayland's root is black): there the desktop's portal
// takes the pictures.
std::unique_ptr<AbsScreenGrabber> sessionGrabber()
{
    if (ClPortalScreenGrabber::isWaylandSession())
        return std::make_unique<ClPortalScreenGrabber>();
    return std::make_unique<ClScreenGrabber>();
}

} // namespace

clScreenCapture::clScreenCapture(QQuickView* view)
    : QObject(nullptr)
    , m_pView(view)
    , m_pGrabber(sessionGrabber())
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

clScreenCapture::~clScreenCapture() = default;

void clScreenCapture::setGrabber(std::unique_ptr<AbsScreenGrabber> grabber)
{
    m_pGrabber = std::move(grabber);
}

void clScreenCapture::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QPixmap clScreenCapture::grab(WId wid)
{
    if (!m_pGrabber)
        return QPixmap();
    return m_pGrabber->grab(m_pView.data(), wid, 0, 0, m_clScreen.width(), m_clScreen.height());
}

QPixmap clScreenCapture::grabFrame(WId wid)
{
    if (!m_pGrabber)
        return QPixmap();
    return m_pGrabber->grabFrame(m_pView.data(), wid, 0, 0, m_clScreen.width(), m_clScreen.height());
}

QPixmap clScreenCapture::getScreenCapture(WId wid)
{
    return grabFrame(wid);
}

QString clScreenCapture::captureFileName(const QString& folder, const QDateTime& when)
{
    const QString stem = QDir(folder).filePath(when.toString(QLatin1String(kTimeFormat)));
    QString path = stem + QLatin1String(".jpg");
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = stem + QLatin1Char('_') + QString::number(n) + QLatin1String(".jpg");
    return path;
}

bool clScreenCapture::keepSaved(const QPixmap& picture, const QString& path)
{
    if (picture.isNull())
        return false;
    // Written under a temporary name beside the file and renamed only when whole: no reader ever sees a part.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "JPG"))
        return false;
    return file.commit();
}

void clScreenCapture::reportNotSaved(TV_MSG::eSAVE_FAULT eFault, const QString& folder, const QString& why)
{
    qWarning().noquote() << QStringLiteral("Capture: not saved in \"%1\" (%2)").arg(folder, why);
    TV_CMD cmd = TvCmd::make(TvCmdId::CAPTURE_NOT_SAVED);
    TvCmd::setSaveFault(cmd, eFault, folder);
    emit sigSendCmd(cmd);
}

QString clScreenCapture::saveCapture(const QPixmap& picture)
{
    if (picture.isNull())
        return QString();
    // Without a record folder that can be written nothing is written (never into the file-system root).
    QString intended;
    const QString folder = getWritableRecordFolder(&intended);
    if (folder.isEmpty()) {
        reportNotSaved(TV_MSG::eSAVE_FAULT_FOLDER, intended, QStringLiteral("the folder cannot be made or written"));
        return QString();
    }
    const QString path = captureFileName(folder, m_clock());
    if (keepSaved(picture, path))
        return path;
    if (isDiskSpaceShort(readDiskFigures(folder)))
        reportNotSaved(TV_MSG::eSAVE_FAULT_SPACE, folder, QStringLiteral("the volume is full"));
    else
        reportNotSaved(TV_MSG::eSAVE_FAULT_FOLDER, folder, QStringLiteral("the file could not be written"));
    return QString();
}

void clScreenCapture::capture(WId wid)
{
    saveCapture(grab(wid));
}

void clScreenCapture::slotScreen(QVariant rect)
{
    m_clScreen = rect.toRect();
}

void clScreenCapture::slotCaptreArea(QRect capArea, WId wid)
{
    m_pendingWid = wid;
    m_clPendingArea = capArea;
    if (m_iTimerId != 0)
        killTimer(m_iTimerId);
    m_iTimerId = startTimer(kAreaDelayMs, Qt::CoarseTimer);
}

void clScreenCapture::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_iTimerId) {
        QObject::timerEvent(event);
        return;
    }
    killTimer(m_iTimerId);
    m_iTimerId = 0;
    QPixmap picture = grab(m_pendingWid);
    if (m_clPendingArea.left() <= m_clPendingArea.right() && m_clPendingArea.top() <= m_clPendingArea.bottom())
        picture = picture.copy(m_clPendingArea);
    const QString path = saveCapture(picture);
    if (!path.isEmpty())
        emit sigCaptureInsert(path);
    m_clPendingArea = QRect();
}

QString clScreenCapture::slotPcViewCapture()
{
    // The caller has just hidden the menus: let that reach the screen first.
    ClScreenGrabber::settle();
    const QPixmap picture = grabFrame(0);
    const QString folder = getFolderPathDefault(true);
    if (folder.isEmpty())
        return QString();
    const QString path = folder + QLatin1String("/../scroll.jpg");
    QFile::remove(path);
    return keepSaved(picture, path) ? path : QString();
}
