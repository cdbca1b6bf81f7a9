/*
 * Takes pictures of the screen through a grabber picked once for the session and turns them into
 * saved JPEG files or in-memory frames. Whole-screen and area captures go through grabLater, whose
 * callback first reports the outcome with tell() and then saves through saveCapture, which names
 * the file from m_clock and publishes it without overwriting anything. A recording holds one
 * grabber ticket from prepareRecording until endRecordingFrames releases it. The scroll-tool
 * picture instead replaces a single fixed file. m_clScreen, set by slotScreen, gives the width and
 * height of every grab, which always starts at the origin.
 */
#include "clScreenCapture.h"

#include "ClPortalScreenGrabber.h"
#include "ClScreenGrabber.h"
#include "ClUnnamedFile.h"
#include "CmnFunction.h"
#include "DiskSpaceCheck.h"
#include "FreeName.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickView>
#include <QSaveFile>
#include <QTimer>
#include <QTimerEvent>

#include <memory>

namespace {

// The wait between an area request and its grab. Each new request within it restarts the wait, so
// only the last area is taken.
constexpr int kAreaDelayMs = 500;
// Resolves to the second, so two captures in the same second want the same name and the later one
// is given the next free name.
const char* const kTimeFormat = "yyyyMMddhhmmss";
// Takes back the desktop's stored "no" to its screenshot question for every application outside a sandbox.
const char* const kForgetRefusalCommand =
    "gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore --object-path "
    "/org/freedesktop/impl/portal/PermissionStore --method "
    "org.freedesktop.impl.portal.PermissionStore.DeletePermission screenshot screenshot ''";

// The name a capture at that time is wanted under, before the next free one is taken for it.
QString wantedCaptureName(const QString& folder, const QDateTime& when)
{
    // The ".jpg" suffix matches the JPG format that publishNew writes.
    return QDir(folder).filePath(when.toString(QLatin1String(kTimeFormat))) + QLatin1String(".jpg");
}

// An X client cannot read the screen of a Wayland session (XWayland's root is black): there the desktop's portal
// takes the pictures.
std::unique_ptr<AbsScreenGrabber> sessionGrabber()
{
    if (ClPortalScreenGrabber::isWaylandSession())
        return std::make_unique<ClPortalScreenGrabber>();
    return std::make_unique<ClScreenGrabber>();
}

} // namespace

// The default clock reads local time each time a capture is named. setClock can replace it.
clScreenCapture::clScreenCapture(QQuickView* view)
    : QObject(nullptr)
    , m_pView(view)
    , m_pGrabber(sessionGrabber())
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

clScreenCapture::~clScreenCapture() = default;

// A null grabber makes every capture path do nothing or give an empty result: grabFrame returns a
// null pixmap, prepareRecording calls ready(false), and pcViewCaptureLater calls done with an
// empty path.
void clScreenCapture::setGrabber(std::unique_ptr<AbsScreenGrabber> grabber)
{
    m_pGrabber = std::move(grabber);
}

void clScreenCapture::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QPixmap clScreenCapture::grabFrame(WId wid)
{
    if (!m_pGrabber)
        return QPixmap();
    // The rectangle is m_clScreen's size placed at 0,0. When the view has been destroyed, the
    // QPointer gives null here.
    return m_pGrabber->grabFrame(m_pView.data(), wid, 0, 0, m_clScreen.width(), m_clScreen.height());
}

QPixmap clScreenCapture::getScreenCapture(WId wid)
{
    return grabFrame(wid);
}

QImage clScreenCapture::recordingPicture(WId wid, const QSize& size)
{
    QPixmap frame = grabFrame(wid);
    // The frame is scaled only when it exists and both sizes are positive. A size of 0x0 returns
    // the frame at screen size, and a null frame gives a null image.
    if (!frame.isNull() && size.width() > 0 && size.height() > 0)
        frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return frame.toImage();
}

// Maps the grabber's outcome to a translated message. asked picks the capture or sharing wording
// where they differ. eGRABBED and eFAILED send nothing, so both success and a plain failure stay
// silent.
void clScreenCapture::tell(AbsScreenGrabber::eOutcome outcome, eAsked asked)
{
    const bool capture = asked == eASKED_CAPTURE;
    QString text;
    switch (outcome) {
    case AbsScreenGrabber::eREFUSED:
        text = capture ? tr("Taking pictures of the screen was refused, so no capture was made. The desktop will ask "
                            "again the next time this application is started.")
                       : tr("Sharing the screen was refused, so the screen cannot be recorded until this application "
                            "is started again. Captures still work.");
        break;
    case AbsScreenGrabber::eNO_ANSWER:
        text = capture ? tr("The desktop did not answer the request to take a picture of the screen in time, so no "
                            "capture was made. Please try again.")
                       : tr("The desktop did not answer the request to share the screen. Please try again.");
        break;
    case AbsScreenGrabber::eOTHER_SCREEN:
        text = tr("The shared screen is not the one this application is shown on. Please try again and choose that "
                  "screen.");
        break;
    case AbsScreenGrabber::eREFUSED_KEPT:
        // The command is the same in every language.
        text = tr("Taking pictures of the screen was refused earlier, in this or another program, and the desktop "
                  "keeps that answer, so no capture was made. To allow captures, run this command in a terminal, "
                  "then try again: %1")
                   .arg(QLatin1String(kForgetRefusalCommand));
        break;
    case AbsScreenGrabber::eNOT_SHARED:
        text = capture ? tr("The desktop could not take a picture of the screen, so no capture was made. Please try "
                            "again.")
                       : tr("The desktop could not share the screen. Please try again.");
        break;
    case AbsScreenGrabber::eGRABBED:
    case AbsScreenGrabber::eFAILED:
        return;
    }
    emit sigScreenMessage(text);
}

void clScreenCapture::prepareRecording(std::function<void(bool)> ready)
{
    // Any earlier recording is ended first and its ticket released, so at most one ticket is
    // stored in m_recording.
    endRecordingFrames();
    if (!m_pGrabber)
        return ready(false);
    // The flag is cleared before the request so that an endRecordingFrames call made during
    // prepareFrames (for example from ready) is noticed once prepareFrames returns.
    m_recordingEnded = false;
    const AbsScreenGrabber::Ticket ticket =
        m_pGrabber->prepareFrames(m_pView.data(), [this, ready = std::move(ready)](AbsScreenGrabber::eOutcome outcome) {
            tell(outcome, eASKED_SHARE);
            ready(outcome == AbsScreenGrabber::eGRABBED);
        });
    // An answer given at once may already have ended the recording.
    if (m_recordingEnded)
        m_pGrabber->release(ticket);
    else
        m_recording = ticket;
}

void clScreenCapture::endRecordingFrames()
{
    // The flag is set even when no ticket is stored yet, so a prepareRecording still inside
    // prepareFrames releases its own ticket on return. Because of the exchange, a second call
    // releases nothing.
    m_recordingEnded = true;
    const AbsScreenGrabber::Ticket ticket = std::exchange(m_recording, 0);
    if (ticket != 0 && m_pGrabber)
        m_pGrabber->release(ticket);
}

void clScreenCapture::pcViewCaptureLater(std::function<void(QString)> done)
{
    if (!m_pGrabber)
        return done(QString());
    // The ticket is shared with the callback because the callback may run after this function
    // returns, while the ticket's value is only known once prepareFrames returns. This capture is
    // one-shot: its ticket is released right after the grab.
    auto ticket = std::make_shared<AbsScreenGrabber::Ticket>(0);
    *ticket = m_pGrabber->prepareFrames(m_pView.data(), [this, ticket, done](AbsScreenGrabber::eOutcome outcome) {
        tell(outcome, eASKED_SHARE);
        if (outcome != AbsScreenGrabber::eGRABBED)
            return done(QString());
        // The menus the caller has just hidden leave the screen first.
        QTimer::singleShot(ClScreenGrabber::kSettleMs, this, [this, ticket, done] {
            // Window-system requests still queued are flushed before the grab.
            QGuiApplication::sync();
            const QString path = savePcView(grabFrame(0));
            if (m_pGrabber)
                m_pGrabber->release(*ticket);
            done(path);
        });
    });
}

QString clScreenCapture::captureFileName(const QString& folder, const QDateTime& when)
{
    return nextFreeName(wantedCaptureName(folder, when));
}

QString clScreenCapture::publishNew(const QPixmap& picture, const QString& path)
{
    if (picture.isNull())
        return QString();
    // Named only when whole (a temporary name beside it where files cannot be made unnamed): no reader ever sees a
    // part, and a file that took the name meanwhile stays as it is.
    ClUnnamedFile file;
    if (!file.open(path, ClUnnamedFile::eTEMPORARY_NAME))
        return QString();
    // After a failed write or publish the file is discarded and an empty path is returned.
    if (!picture.save(&file.file(), "JPG") || !file.publish()) {
        file.discard();
        return QString();
    }
    // The name is read before closing because publish may have chosen a free name other than path.
    const QString strName = file.name();
    file.close();
    return strName;
}

bool clScreenCapture::replaceWhole(const QPixmap& picture, const QString& path)
{
    if (picture.isNull())
        return false;
    // Written under a temporary name beside the file and renamed over it only when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "JPG"))
        return false;
    // commit() returns false when the rename fails, and the old file then stays as it was.
    return file.commit();
}

void clScreenCapture::reportNotSaved(TV_MSG::eSAVE_FAULT eFault, const QString& folder, const QString& why)
{
    // The log line is in English, while the hub gets the kind of fault and the folder as a
    // command.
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
    // intended receives the folder that would have been used, so the report can name it even when
    // no writable folder is returned.
    const QString folder = getWritableRecordFolder(&intended);
    if (folder.isEmpty()) {
        reportNotSaved(TV_MSG::eSAVE_FAULT_FOLDER, intended, QStringLiteral("the folder cannot be made or written"));
        return QString();
    }
    const QString path = publishNew(picture, wantedCaptureName(folder, m_clock()));
    if (!path.isEmpty())
        return path;
    // A failed publish counts as a full volume only when the folder's disk figures show short
    // space; otherwise it is reported as a folder fault.
    if (isDiskSpaceShort(readDiskFigures(folder)))
        reportNotSaved(TV_MSG::eSAVE_FAULT_SPACE, folder, QStringLiteral("the volume is full"));
    else
        reportNotSaved(TV_MSG::eSAVE_FAULT_FOLDER, folder, QStringLiteral("the file could not be written"));
    return QString();
}

void clScreenCapture::capture(WId wid)
{
    if (!m_pGrabber)
        return;
    // The saved path is not passed on. Only area captures ask for the file to be inserted.
    m_pGrabber->grabLater(m_pView.data(), wid, wholeScreen(),
                          [this](const QPixmap& picture, AbsScreenGrabber::eOutcome outcome) {
                              tell(outcome, eASKED_CAPTURE);
                              saveCapture(picture);
                          });
}

void clScreenCapture::slotScreen(QVariant rect)
{
    m_clScreen = rect.toRect();
}

void clScreenCapture::slotCaptreArea(QRect capArea, WId wid)
{
    // Each call overwrites the pending window and area and restarts the timer. For example,
    // requests 200 ms apart give one grab, of the second area, 500 ms after that second request.
    m_pendingWid = wid;
    m_clPendingArea = capArea;
    if (m_iTimerId != 0)
        killTimer(m_iTimerId);
    m_iTimerId = startTimer(kAreaDelayMs, Qt::CoarseTimer);
}

void clScreenCapture::timerEvent(QTimerEvent* event)
{
    // Timers this class did not start go to QObject.
    if (event->timerId() != m_iTimerId) {
        QObject::timerEvent(event);
        return;
    }
    killTimer(m_iTimerId);
    m_iTimerId = 0;
    // The pending area is cleared before the grab, and the lambda keeps its own copy.
    const QRect area = std::exchange(m_clPendingArea, QRect());
    if (!m_pGrabber)
        return;
    m_pGrabber->grabLater(m_pView.data(), m_pendingWid, wholeScreen(),
                          [this, area](const QPixmap& whole, AbsScreenGrabber::eOutcome outcome) {
                              tell(outcome, eASKED_CAPTURE);
                              QPixmap picture = whole;
                              // Only an area that is not inverted is cut out. An inverted area,
                              // such as a default QRect whose right is left − 1, saves the whole
                              // screen.
                              if (area.left() <= area.right() && area.top() <= area.bottom())
                                  picture = picture.copy(area);
                              const QString path = saveCapture(picture);
                              if (!path.isEmpty())
                                  emit sigCaptureInsert(path);
                          });
}

QString clScreenCapture::slotPcViewCapture()
{
    // The caller has just hidden the menus: let that reach the screen first.
    ClScreenGrabber::settle();
    // The path comes back directly. Unlike pcViewCaptureLater, this prepares no frames and holds
    // no ticket.
    return savePcView(grabFrame(0));
}

QString clScreenCapture::savePcView(const QPixmap& picture)
{
    const QString folder = getFolderPathDefault(true);
    if (folder.isEmpty())
        return QString();
    // Replaced whole or not at all: a new picture that does not fit leaves the old one.
    const QString path = folder + QLatin1String("/../scroll.jpg");
    return replaceWhole(picture, path) ? path : QString();
}
