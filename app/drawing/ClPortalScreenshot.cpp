#include "ClPortalScreenshot.h"

#include "ClPortalRequest.h"
#include "ClScreenGrabber.h"
#include "ClSetting.h"
#include "SettingKeys.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QUrl>

namespace {

// The longest wait for the viewer's windows to draw before a screenshot is asked for.
constexpr int kDrawnMs = 1000;
// The desktop's question is looked for once a second, each look bounded, the whole wait bounded by
// Timeouts::questionMs.
constexpr int kQuestionPollMs = 1000;
constexpr int kQuestionLookMs = 1000;
// A picture file's time may be this much before the request began (a file system keeping 2 s, a clock behind).
constexpr int kFileTimeSlackMs = 2000;

const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");

using Outcome = AbsScreenGrabber::eOutcome;

} // namespace

ClPortalScreenshot::ClPortalScreenshot(QDBusConnection bus, Timeouts timeouts, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_timeouts(timeouts)
    , m_desktop(m_bus, timeouts.callMs)
    , m_active([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; })
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ClPortalScreenshot::onTimer);
}

ClPortalScreenshot::~ClPortalScreenshot()
{
    // A request still waiting is withdrawn (its dialog goes).
    delete m_request;
}

void ClPortalScreenshot::take(QWindow* on, Done done)
{
    if (m_refused)
        return done(QImage(), AbsScreenGrabber::eREFUSED);
    m_waits.append(std::move(done));
    // The request under way answers this one too.
    if (m_step != eIDLE)
        return;
    m_on = on;
    awaitWindowsDrawn();
}

void ClPortalScreenshot::onTimer()
{
    switch (m_step) {
    case eDRAWING:
        return settle();
    case eSETTLING:
        return readStore();
    case eQUESTION_SHOWN:
        return lookAtQuestion();
    default:
        return;
    }
}

// What the press changed (the dial folding) is on the screen before the desktop takes its picture.
void ClPortalScreenshot::awaitWindowsDrawn()
{
    m_step = eDRAWING;
    m_drawnWatch = new QObject(this);
    m_undrawn.clear();
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(w);
        if (!quick || !quick->isExposed())
            continue;
        m_undrawn.insert(quick);
        // frameSwapped may come from the render thread: it is queued to the watch.
        connect(quick, &QQuickWindow::frameSwapped, m_drawnWatch, [this, quick] { onWindowDrawn(quick); });
        quick->update();
    }
    if (m_undrawn.isEmpty())
        return settle();
    m_timer.start(kDrawnMs);
}

void ClPortalScreenshot::onWindowDrawn(QQuickWindow* window)
{
    if (m_step == eDRAWING && m_undrawn.remove(window) && m_undrawn.isEmpty())
        settle();
}

void ClPortalScreenshot::settle()
{
    // Never deleted inside its own slot.
    if (m_drawnWatch)
        m_drawnWatch->deleteLater();
    m_drawnWatch = nullptr;
    m_undrawn.clear();
    // The compositor shows the frames a little after they were handed over.
    m_step = eSETTLING;
    m_timer.start(ClScreenGrabber::kSettleMs);
}

void ClPortalScreenshot::readStore()
{
    m_step = eREADING_STORE;
    m_desktop.readShotAnswer(this, [this](const QStringList& stored) { onStoreRead(stored); });
}

void ClPortalScreenshot::onStoreRead(const QStringList& stored)
{
    const bool firstLook = !std::exchange(m_storeChecked, true);
    ClSetting setting;
    const bool noted = readSetting(setting, SettingKeys::kScreenshotDenied).toBool();
    if (!stored.contains(kNo)) {
        // Whatever the viewer's Deny left has gone.
        if (noted)
            setting.remove(SettingKeys::kScreenshotDenied.name());
        return ask(!stored.contains(kYes));
    }
    if (firstLook && noted) {
        qWarning() << "Screen capture: the desktop kept this viewer's refusal of screenshots from an earlier run; it is"
                      " taken back so that the desktop asks once in this run";
        setting.remove(SettingKeys::kScreenshotDenied.name());
        m_step = eFORGETTING;
        return m_desktop.forgetShotAnswer(this, [this] { ask(true); });
    }
    // Kept for every application outside a sandbox: another program's answer is not this viewer's to take back.
    qWarning() << "Screen capture: the desktop keeps a refusal of screenshots this viewer did not give; nothing is"
                  " asked";
    finish(QImage(), AbsScreenGrabber::eREFUSED_KEPT);
}

void ClPortalScreenshot::ask(bool asked)
{
    m_step = eASKING;
    m_asked = asked;
    m_request = new ClPortalRequest(m_bus, this);
    connect(m_request, &ClPortalRequest::finished, this, &ClPortalScreenshot::onAnswer);
    const QVariantMap options{{QStringLiteral("modal"), true}, {QStringLiteral("interactive"), false}};
    m_began = QDateTime::currentDateTime();
    m_request->start(QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"),
                     {ClPortalRequest::parentWindow(m_on)}, options, m_timeouts.callMs, m_timeouts.askMs);
}

void ClPortalScreenshot::onAnswer()
{
    const ClPortalRequest::Reply reply = m_request->reply();
    m_handle = m_request->path();
    // Never deleted inside its own signal.
    m_request->deleteLater();
    m_request = nullptr;
    switch (reply.result) {
    case ClPortalRequest::eOK:
        break;
    case ClPortalRequest::eREFUSED:
        return refuse();
    case ClPortalRequest::eENDED:
        return onEnded(reply.error);
    case ClPortalRequest::eNO_ANSWER:
        qWarning() << "Screen capture: the screenshot portal did not answer:" << reply.error;
        // A word shown now would lie under a question still on the screen.
        return awaitQuestionGone();
    case ClPortalRequest::eFAILED:
        return onFailed(reply.error);
    }
    const QImage picture = readHandedOver(reply.results);
    finish(picture, picture.isNull() ? AbsScreenGrabber::eFAILED : AbsScreenGrabber::eGRABBED);
}

void ClPortalScreenshot::onFailed(const QString& error)
{
    if (error.startsWith(QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
        || error.startsWith(QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")))
        qWarning() << "Screen capture: no xdg-desktop-portal Screenshot interface on the session bus;"
                      " a Wayland session cannot be captured without it";
    else
        qWarning() << "Screen capture: the screenshot portal failed:" << error;
    finish(QImage(), AbsScreenGrabber::eFAILED);
}

// xdg-desktop-portal answers Deny to its question, and a kept "no", as an ended request: the store tells.
void ClPortalScreenshot::onEnded(const QString& error)
{
    m_step = eREADING_REFUSAL;
    m_desktop.readShotAnswer(this, [this, error](const QStringList& stored) { onEndedStoreRead(stored, error); });
}

void ClPortalScreenshot::onEndedStoreRead(const QStringList& stored, const QString& error)
{
    if (!stored.contains(kNo)) {
        qWarning() << "Screen capture: the screenshot portal failed:" << error;
        return finish(QImage(), AbsScreenGrabber::eNOT_SHARED);
    }
    if (!m_asked) {
        qWarning() << "Screen capture: the desktop answered with a refusal this viewer did not give";
        return finish(QImage(), AbsScreenGrabber::eREFUSED_KEPT);
    }
    // The teacher's Deny to the question of this run: the desktop's "no" is this viewer's to take back.
    ClSetting().setValue(SettingKeys::kScreenshotDenied.name(), true);
    refuse();
}

// Nothing of the request's question may cover the viewer when it is told (at most until the deadline).
void ClPortalScreenshot::awaitQuestionGone()
{
    m_step = eQUESTION_SHOWN;
    m_questionDeadline = QDeadlineTimer(m_timeouts.questionMs);
    m_questionTold = false;
    lookAtQuestion();
}

void ClPortalScreenshot::lookAtQuestion()
{
    if (m_questionDeadline.hasExpired())
        return finish(QImage(), AbsScreenGrabber::eNO_ANSWER);
    const int lookMs = int(qBound<qint64>(1, m_questionDeadline.remainingTime(), kQuestionLookMs));
    m_desktop.lookForQuestion(m_handle, lookMs, this,
                              [this](ClPortalDesktop::eQuestion seen) { onQuestionSeen(seen); });
}

void ClPortalScreenshot::onQuestionSeen(ClPortalDesktop::eQuestion seen)
{
    // GNOME's question is the shell's own and the shell tells when it is gone; the viewer's windows are the
    // teacher's whichever application is active (the dial takes no focus). Elsewhere a question is a window that
    // takes the focus.
    const bool shown = seen == ClPortalDesktop::eQUESTION_SHOWN;
    const bool away = seen == ClPortalDesktop::eNO_SHELL && !m_active();
    if ((!shown && !away) || m_questionDeadline.hasExpired())
        return finish(QImage(), AbsScreenGrabber::eNO_ANSWER);
    if (!std::exchange(m_questionTold, true)) {
        if (shown)
            qWarning() << "Screen capture: the desktop's question is still on the screen; the word that it went"
                          " unanswered waits for it to go";
        else
            qWarning() << "Screen capture: the viewer is not the active application (a desktop question may be in"
                          " front of it); the word that the question went unanswered waits until it is";
    }
    m_timer.start(kQuestionPollMs);
}

QImage ClPortalScreenshot::readHandedOver(const QVariantMap& results)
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
    if (QFileInfo(path).lastModified() < m_began.addMSecs(-kFileTimeSlackMs))
        qWarning() << "Screen capture: the screenshot portal named a file older than the request; it is left" << path;
    else if (!QFile::remove(path))
        qWarning() << "Screen capture: cannot remove the screenshot portal's file" << path;
    return picture.convertToFormat(QImage::Format_RGB32);
}

void ClPortalScreenshot::refuse()
{
    qWarning() << "Screen capture: the screenshot was refused; no capture is made in this run";
    m_refused = true;
    finish(QImage(), AbsScreenGrabber::eREFUSED);
}

void ClPortalScreenshot::finish(const QImage& desktop, Outcome outcome)
{
    m_step = eIDLE;
    const QList<Done> waits = std::exchange(m_waits, {});
    for (const Done& done : waits)
        done(desktop, outcome);
}
