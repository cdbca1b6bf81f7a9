#include "ClPortalScreenGrabber.h"

#include "ClScreenGrabber.h"
#include "ClSetting.h"
#include "SettingKeys.h"

#include <QDBusArgument>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QUrl>

#include <memory>

const char* const ClPortalScreenGrabber::kTokenKey = "env/screencast_token";

namespace {

// A screen cast nobody asked for a picture for this long is stopped (only when it can restart without a question).
constexpr int kIdleMs = 30000;
// The longest wait for the viewer's windows to draw before a screenshot is asked for.
constexpr int kDrawnMs = 1000;
// GNOME Shell asks an application outside a sandbox in a dialog of its own (above every window, holding the
// keyboard) and keeps it on the screen after the portal stopped waiting; while it is up, its request object is
// on the shell's connection. It is looked for once a second, each look bounded, the whole wait bounded by
// Timeouts::questionMs.
const char* const kShell = "org.gnome.Shell";
constexpr int kQuestionPollMs = 1000;
constexpr int kQuestionLookMs = 1000;
// A picture file's time may be this much before the request began (a file system keeping 2 s, a clock behind).
constexpr int kFileTimeSlackMs = 2000;

// xdg-desktop-portal keeps the answer to its screenshot question here, for an application outside a sandbox
// under the application id "".
const char* const kStoreService = "org.freedesktop.impl.portal.PermissionStore";
const char* const kStorePath = "/org/freedesktop/impl/portal/PermissionStore";
const char* const kShotTable = "screenshot";
const char* const kShotId = "screenshot";

QDBusMessage storeCall(const char* method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kStoreService), QLatin1String(kStorePath),
                                                       QLatin1String(kStoreService), QLatin1String(method));
    call << QLatin1String(kShotTable) << QLatin1String(kShotId);
    return call;
}

AbsScreenGrabber::eOutcome outcomeOf(ClPortalRequest::eResult result)
{
    switch (result) {
    case ClPortalRequest::eOK:
        return AbsScreenGrabber::eGRABBED;
    case ClPortalRequest::eREFUSED:
        return AbsScreenGrabber::eREFUSED;
    case ClPortalRequest::eNO_ANSWER:
        return AbsScreenGrabber::eNO_ANSWER;
    case ClPortalRequest::eENDED:
    case ClPortalRequest::eFAILED:
        break;
    }
    return AbsScreenGrabber::eFAILED;
}

QRect bounds(const QList<QRect>& screens)
{
    QRect all;
    for (const QRect& r : screens)
        all |= r;
    return all;
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

ClPortalScreenGrabber::ClPortalScreenGrabber(QDBusConnection bus, Timeouts timeouts)
    : m_bus(std::move(bus))
    , m_timeouts(timeouts)
    , m_layout(&ClPortalScreenGrabber::screensOf)
    , m_active([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; })
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(kIdleMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_cast == eCAST_RUNNING && m_holds.isEmpty()
            && !ClSetting().getValue(QLatin1String(kTokenKey)).toString().isEmpty())
            stopCast();
    });
    m_firstFrame.setSingleShot(true);
    connect(&m_firstFrame, &QTimer::timeout, this, [this] {
        if (m_cast != eCAST_FIRST_FRAME)
            return;
        qWarning() << "Screen cast: PipeWire gave no picture of the screen within" << m_timeouts.firstFrameMs << "ms";
        stopCast();
        endStart(eFAILED);
    });
    // Frames come on PipeWire's thread; the first one and the end are handled here.
    m_stream.setOnChange([this] {
        QMetaObject::invokeMethod(
            this, [this] { onStreamChange(); }, Qt::QueuedConnection);
    });
}

ClPortalScreenGrabber::~ClPortalScreenGrabber()
{
    // PipeWire's thread is joined before this object stops taking its notices.
    m_stream.stop();
    delete m_shot;
    delete m_pSession;
}

bool ClPortalScreenGrabber::isWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

QString ClPortalScreenGrabber::parentWindow(QWindow* on)
{
    if (!on || QGuiApplication::platformName() != QLatin1String("xcb"))
        return QString();
    return QStringLiteral("x11:") + QString::number(on->winId(), 16);
}

ClPortalScreenGrabber::Screens ClPortalScreenGrabber::screensOf(QWindow* on)
{
    Screens screens;
    QScreen* viewer = on && on->screen() ? on->screen() : QGuiApplication::primaryScreen();
    if (!viewer)
        return screens;
    screens.viewer = viewer->geometry();
    for (QScreen* s : viewer->virtualSiblings())
        screens.all << s->geometry();
    return screens;
}

QPixmap ClPortalScreenGrabber::cut(const QImage& full, const QRect& shown, const QRect& screen, const QRect& part)
{
    if (full.isNull() || part.width() <= 0 || part.height() <= 0)
        return QPixmap();
    // The picture is in the desktop's pixels, which may be finer than its coordinates.
    const QRect area = shown.isValid() ? shown : full.rect();
    const QRect viewer = screen.isValid() ? screen : area;
    const qreal sx = qreal(full.width()) / area.width();
    const qreal sy = qreal(full.height()) / area.height();
    const QPoint at = viewer.topLeft() - area.topLeft() + part.topLeft();
    const QRect wanted =
        QRect(qRound(at.x() * sx), qRound(at.y() * sy), qRound(part.width() * sx), qRound(part.height() * sy))
        & full.rect();
    if (wanted.isEmpty())
        return QPixmap();
    QImage picture = wanted == full.rect() ? full : full.copy(wanted);
    if (picture.size() != part.size())
        picture = picture.scaled(part.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(picture);
}

QImage ClPortalScreenGrabber::newestFrame() const
{
    return m_cast == eCAST_RUNNING && !m_stream.ended() ? m_stream.newest() : QImage();
}

QPixmap ClPortalScreenGrabber::grab(QWindow*, WId, int x, int y, int w, int h)
{
    return cut(newestFrame(), m_castScreen, m_castScreen, QRect(x, y, w, h));
}

QPixmap ClPortalScreenGrabber::grabFrame(QWindow* on, WId wid, int x, int y, int w, int h)
{
    if (m_cast == eCAST_RUNNING)
        m_idle.start();
    return grab(on, wid, x, y, w, h);
}

bool ClPortalScreenGrabber::refused() const
{
    return m_bCastDenied || m_cast == eCAST_OFF;
}

// Single pictures.

void ClPortalScreenGrabber::grabLater(QWindow* on, WId wid, const QRect& part, PictureDone done)
{
    // A running screen cast already shows the screen: no question.
    const QPixmap frame = grab(on, wid, part.x(), part.y(), part.width(), part.height());
    if (!frame.isNull())
        return done(frame, eGRABBED);
    if (m_bShotDenied)
        return done(QPixmap(), eREFUSED);
    m_shotWaits.append({on, part, std::move(done)});
    if (!m_shotBusy) {
        m_shotBusy = true;
        askScreenshot(on);
    }
}

void ClPortalScreenGrabber::askScreenshot(QWindow* on)
{
    const QPointer<QWindow> window = on;
    // What the press changed (the dial folding) is on the screen before the desktop takes its picture: GNOME
    // answers at once when it asks nothing.
    afterWindowsDrawn([this, window] {
        readStoredShotAnswer([this, window](const QStringList& stored) { startScreenshotAsked(window, stored); });
    });
}

void ClPortalScreenGrabber::startScreenshotAsked(QWindow* on, const QStringList& stored)
{
    const bool firstLook = !std::exchange(m_shotStoreChecked, true);
    ClSetting setting;
    const bool noted = readSetting(setting, SettingKeys::kScreenshotDenied).toBool();
    if (!stored.contains(QStringLiteral("no"))) {
        // Whatever the viewer's Deny left has gone.
        if (noted)
            setting.remove(SettingKeys::kScreenshotDenied.name());
        return startScreenshot(on, !stored.contains(QStringLiteral("yes")));
    }
    if (firstLook && noted) {
        qWarning() << "Screen capture: the desktop kept this viewer's refusal of screenshots from an earlier run; it is"
                      " taken back so that the desktop asks once in this run";
        setting.remove(SettingKeys::kScreenshotDenied.name());
        const QPointer<QWindow> window = on;
        return forgetStoredRefusal([this, window] { startScreenshot(window, true); });
    }
    // Kept for every application outside a sandbox: another program's answer is not this viewer's to take back.
    qWarning() << "Screen capture: the desktop keeps a refusal of screenshots this viewer did not give; nothing is"
                  " asked";
    endShot(QImage(), eREFUSED_KEPT);
}

void ClPortalScreenGrabber::afterWindowsDrawn(std::function<void()> done)
{
    auto* guard = new QObject(this);
    auto left = std::make_shared<int>(0);
    auto gone = std::make_shared<bool>(false);
    auto go = [this, guard, gone, done = std::move(done)] {
        if (std::exchange(*gone, true))
            return;
        guard->deleteLater();
        // The compositor shows the frames a little after they were handed over.
        QTimer::singleShot(ClScreenGrabber::kSettleMs, this, done);
    };
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(w);
        if (!quick || !quick->isExposed())
            continue;
        ++*left;
        auto drawn = std::make_shared<bool>(false);
        // frameSwapped may come from the render thread: it is queued to the guard.
        connect(quick, &QQuickWindow::frameSwapped, guard, [left, drawn, go] {
            if (std::exchange(*drawn, true))
                return;
            if (--*left == 0)
                go();
        });
        quick->update();
    }
    if (*left == 0)
        return go();
    QTimer::singleShot(kDrawnMs, guard, go);
}

void ClPortalScreenGrabber::readStoredShotAnswer(std::function<void(const QStringList&)> done)
{
    ClPortalRequest::callAsync(
        m_bus, storeCall("Lookup"), m_timeouts.callMs, this, [done = std::move(done)](const QDBusMessage& answer) {
            // No store or no entry: nothing was kept.
            if (answer.type() != QDBusMessage::ReplyMessage || answer.signature() != QLatin1String("a{sas}v"))
                return done({});
            const auto apps = qdbus_cast<QMap<QString, QStringList>>(answer.arguments().constFirst());
            done(apps.value(QString()));
        });
}

void ClPortalScreenGrabber::forgetStoredRefusal(std::function<void()> done)
{
    QDBusMessage forget = storeCall("DeletePermission");
    forget << QString();
    ClPortalRequest::callAsync(m_bus, forget, m_timeouts.callMs, this, [done](const QDBusMessage& answer) {
        if (answer.type() != QDBusMessage::ReplyMessage)
            qWarning().noquote() << "Screen capture: the kept refusal cannot be taken back:" << answer.errorMessage();
        done();
    });
}

void ClPortalScreenGrabber::startScreenshot(QWindow* on, bool asked)
{
    m_shotAsked = asked;
    m_shot = new ClPortalRequest(m_bus, this);
    connect(m_shot, &ClPortalRequest::finished, this, &ClPortalScreenGrabber::onScreenshot);
    const QVariantMap options{{QStringLiteral("modal"), true}, {QStringLiteral("interactive"), false}};
    m_shotBegan = QDateTime::currentDateTime();
    m_shot->start(QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"), {parentWindow(on)},
                  options, m_timeouts.callMs, m_timeouts.askMs);
}

void ClPortalScreenGrabber::onScreenshot()
{
    const ClPortalRequest::Reply reply = m_shot->reply();
    const QString handle = m_shot->path();
    m_shot->deleteLater();
    m_shot = nullptr;
    switch (reply.result) {
    case ClPortalRequest::eOK:
        break;
    case ClPortalRequest::eREFUSED:
        return refuseShots();
    case ClPortalRequest::eENDED:
        return onShotEnded(reply.error);
    case ClPortalRequest::eNO_ANSWER:
        qWarning() << "Screen capture: the screenshot portal did not answer:" << reply.error;
        // A word shown now would lie under a question still on the screen.
        return afterQuestionGone(handle, QDeadlineTimer(m_timeouts.questionMs),
                                 [this] { endShot(QImage(), eNO_ANSWER); });
    case ClPortalRequest::eFAILED:
        if (reply.error.startsWith(QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
            || reply.error.startsWith(QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")))
            qWarning() << "Screen capture: no xdg-desktop-portal Screenshot interface on the session bus;"
                          " a Wayland session cannot be captured without it";
        else
            qWarning() << "Screen capture: the screenshot portal failed:" << reply.error;
        return endShot(QImage(), eFAILED);
    }
    const QImage picture = readHandedOver(reply.results);
    endShot(picture, picture.isNull() ? eFAILED : eGRABBED);
}

void ClPortalScreenGrabber::onShotEnded(const QString& error)
{
    // xdg-desktop-portal answers Deny to its question, and a kept "no", with 2 as well: the store tells.
    readStoredShotAnswer([this, error](const QStringList& stored) {
        if (!stored.contains(QStringLiteral("no"))) {
            qWarning() << "Screen capture: the screenshot portal failed:" << error;
            return endShot(QImage(), eNOT_SHARED);
        }
        if (!m_shotAsked) {
            qWarning() << "Screen capture: the desktop answered with a refusal this viewer did not give";
            return endShot(QImage(), eREFUSED_KEPT);
        }
        // The teacher's Deny to the question of this run: the desktop's "no" is this viewer's to take back.
        ClSetting().setValue(SettingKeys::kScreenshotDenied.name(), true);
        refuseShots();
    });
}

void ClPortalScreenGrabber::afterQuestionGone(const QString& handle, QDeadlineTimer deadline,
                                              std::function<void()> done, bool told)
{
    if (deadline.hasExpired())
        return done();
    QDBusMessage look = QDBusMessage::createMethodCall(QLatin1String(kShell), handle,
                                                       QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                       QStringLiteral("Introspect"));
    look.setAutoStartService(false);
    const int lookMs = int(qBound<qint64>(1, deadline.remainingTime(), kQuestionLookMs));
    ClPortalRequest::callAsync(
        m_bus, look, lookMs, this, [this, handle, deadline, done = std::move(done), told](const QDBusMessage& answer) {
            // A shell too busy to answer in time is taken to show its question still.
            const bool gnome = answer.type() == QDBusMessage::ReplyMessage
                || answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply");
            const bool shell = answer.type() == QDBusMessage::ReplyMessage
                ? answer.arguments().value(0).toString().contains(QLatin1String("org.freedesktop.impl.portal.Request"))
                : gnome;
            // GNOME's question is the shell's own and tells when it is gone; the viewer's windows are the
            // teacher's whichever application is active. Elsewhere a question is a window that takes the focus.
            const bool away = !gnome && !m_active();
            if ((!shell && !away) || deadline.hasExpired())
                return done();
            if (!told && shell)
                qWarning() << "Screen capture: the desktop's question is still on the screen; the word that it went"
                              " unanswered waits for it to go";
            else if (!told)
                qWarning() << "Screen capture: the viewer is not the active application (a desktop question may be in"
                              " front of it); the word that the question went unanswered waits until it is";
            QTimer::singleShot(kQuestionPollMs, this,
                               [this, handle, deadline, done] { afterQuestionGone(handle, deadline, done, true); });
        });
}

void ClPortalScreenGrabber::refuseShots()
{
    qWarning() << "Screen capture: the screenshot was refused; no capture is made in this run";
    m_bShotDenied = true;
    endShot(QImage(), eREFUSED);
}

QImage ClPortalScreenGrabber::readHandedOver(const QVariantMap& results)
{
    const QVariant uri = results.value(QStringLiteral("uri"));
    if (!ClPortalRequest::hasSignature(uri, "s")) {
        qWarning() << "Screen capture: the screenshot portal gave no file name";
        return QImage();
    }
    const QUrl url(uri.toString());
    if (!url.isLocalFile()) {
        qWarning() << "Screen capture: the screenshot portal gave no local file:" << uri.toString();
        return QImage();
    }
    // Only a regular file is read (a pipe would never end).
    const QString path = url.toLocalFile();
    QImage picture = QFileInfo(path).isFile() ? QImage(path) : QImage();
    if (picture.isNull()) {
        qWarning() << "Screen capture: the screenshot portal gave no readable picture" << path;
        return QImage();
    }
    // A file made for this request goes, wherever the portal put it; one that was there before stays.
    if (QFileInfo(path).lastModified() < m_shotBegan.addMSecs(-kFileTimeSlackMs))
        qWarning() << "Screen capture: the screenshot portal named a file older than the request; it is left" << path;
    else if (!QFile::remove(path))
        qWarning() << "Screen capture: cannot remove the screenshot portal's file" << path;
    return picture.convertToFormat(QImage::Format_RGB32);
}

void ClPortalScreenGrabber::endShot(const QImage& full, eOutcome outcome)
{
    m_shotBusy = false;
    const QList<ShotWait> waits = std::exchange(m_shotWaits, {});
    for (const ShotWait& w : waits) {
        const Screens screens = m_layout(w.on);
        const QPixmap picture =
            outcome == eGRABBED ? cut(full, bounds(screens.all), screens.viewer, w.part) : QPixmap();
        w.done(picture, outcome);
    }
}

// Series of pictures.

AbsScreenGrabber::Ticket ClPortalScreenGrabber::prepareFrames(QWindow* on, ReadyDone ready)
{
    const Ticket ticket = ++m_lastTicket;
    if (m_cast == eCAST_RUNNING && !m_stream.ended()) {
        m_holds.insert(ticket);
        ready(eGRABBED);
        return ticket;
    }
    if (m_bCastDenied) {
        ready(eREFUSED);
        return ticket;
    }
    m_holds.insert(ticket);
    m_framesWaits.append({ticket, std::move(ready)});
    if (m_cast == eCAST_OFF || m_cast == eCAST_RUNNING)
        startCast(on);
    return ticket;
}

void ClPortalScreenGrabber::release(Ticket ticket)
{
    m_holds.remove(ticket);
    for (int i = m_framesWaits.size() - 1; i >= 0; --i) {
        if (m_framesWaits.at(i).ticket == ticket)
            m_framesWaits.removeAt(i);
    }
    // Nobody waits for the question any more: it is withdrawn.
    if (m_framesWaits.isEmpty() && (m_cast == eCAST_OPENING || m_cast == eCAST_FIRST_FRAME))
        stopCast();
    else if (m_holds.isEmpty() && m_cast == eCAST_RUNNING)
        m_idle.start();
}

void ClPortalScreenGrabber::startCast(QWindow* on, bool retry)
{
    stopCast();
    m_castRetried = retry;
    ClSetting setting;
    const QString token = setting.getValue(QLatin1String(kTokenKey)).toString();
    // Without a token the portal asks again; once granted in a run is enough.
    if (token.isEmpty() && m_castGranted) {
        qWarning() << "Screen cast: not asking for the screen again in this run";
        m_bCastDenied = true;
        return endStart(eREFUSED);
    }
    m_castOn = on;
    m_cast = eCAST_OPENING;
    m_pSession = new ClScreenCastSession(m_bus, this);
    connect(m_pSession, &ClScreenCastSession::opened, this, &ClPortalScreenGrabber::onCastOpened);
    m_pSession->open(token, parentWindow(on), m_timeouts);
}

bool ClPortalScreenGrabber::onViewerScreen(const ClScreenCastSession& session)
{
    const Screens screens = m_layout(m_castOn);
    m_castScreen = screens.viewer;
    if (!session.hasStreamPosition() || screens.all.size() < 2)
        return true;
    const QRect area = session.streamArea();
    const QPoint probe = area.size().isEmpty() ? area.topLeft() : area.center();
    for (const QRect& s : screens.all) {
        if (s.contains(probe) && s != screens.viewer) {
            qWarning().noquote() << "Screen cast: the shared monitor" << describe(area) << "is not the viewer's screen"
                                 << describe(screens.viewer);
            return false;
        }
    }
    return true;
}

void ClPortalScreenGrabber::onCastOpened()
{
    ClScreenCastSession* session = m_pSession;
    if (session->result() != ClPortalRequest::eOK) {
        const eOutcome outcome = outcomeOf(session->result());
        if (outcome == eREFUSED) {
            m_bCastDenied = true;
            qWarning() << "Screen cast: the user refused to share the screen; no recording or scroll picture"
                          " of a Wayland session is made in this run";
        } else {
            qWarning() << "Screen cast: cannot share the screen through xdg-desktop-portal:" << session->error();
        }
        // A back end that ended or is not serving yet (GNOME's starts again on demand): once more, then told; a
        // retry that fails in any other way is told too.
        const bool backEnd = session->reachedPortal() && session->backEndFailed();
        if (backEnd && !m_castRetried) {
            qWarning() << "Screen cast: trying once more";
            return startCast(m_castOn, true);
        }
        const bool told = backEnd || (m_castRetried && outcome == eFAILED);
        stopCast();
        return endStart(told ? eNOT_SHARED : outcome);
    }
    ClSetting setting;
    if (!onViewerScreen(*session)) {
        // The next question offers the choice again.
        setting.remove(QLatin1String(kTokenKey));
        stopCast();
        return endStart(eOTHER_SCREEN);
    }
    m_castGranted = true;
    if (session->restoreToken().isEmpty())
        setting.remove(QLatin1String(kTokenKey));
    else
        setting.setValue(QLatin1String(kTokenKey), session->restoreToken());
    if (!m_stream.start(session->takeRemote(), session->node())) {
        qWarning() << "Screen cast: PipeWire gave no picture of the screen";
        stopCast();
        return endStart(eFAILED);
    }
    m_cast = eCAST_FIRST_FRAME;
    m_firstFrame.start(m_timeouts.firstFrameMs);
}

void ClPortalScreenGrabber::onStreamChange()
{
    if (m_cast == eCAST_FIRST_FRAME) {
        if (m_stream.ended()) {
            qWarning() << "Screen cast: PipeWire gave no picture of the screen";
            stopCast();
            return endStart(eFAILED);
        }
        m_firstFrame.stop();
        m_cast = eCAST_RUNNING;
        if (m_holds.isEmpty())
            m_idle.start();
        return endStart(eGRABBED);
    }
    if (m_cast == eCAST_RUNNING && m_stream.ended()) {
        qWarning() << "Screen cast: the stream has ended";
        stopCast();
    }
}

void ClPortalScreenGrabber::endStart(eOutcome outcome)
{
    const QList<FramesWait> waits = std::exchange(m_framesWaits, {});
    for (const FramesWait& w : waits) {
        if (outcome != eGRABBED)
            m_holds.remove(w.ticket);
        w.ready(outcome);
    }
}

void ClPortalScreenGrabber::stopCast()
{
    m_idle.stop();
    m_firstFrame.stop();
    m_stream.stop();
    if (m_pSession) {
        // Never deleted inside its own signal; a question still open is withdrawn.
        m_pSession->disconnect(this);
        m_pSession->close();
        m_pSession->deleteLater();
        m_pSession = nullptr;
    }
    m_cast = eCAST_OFF;
}
