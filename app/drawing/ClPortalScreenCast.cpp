/*
 * Drives the screen cast through its states: prepare() takes a ticket and, unless a stream runs or
 * the user refused, queues a wait and opens a session; onOpened() checks the shared monitor, keeps
 * the restore token and starts the PipeWire stream; the first picture or the timer then settles
 * every wait at once through answer(). m_holds keeps the tickets that still want the stream,
 * m_waits the callbacks not yet answered. stop() is the one way back to eOFF and drops timer,
 * stream and session together.
 */
#include "ClPortalScreenCast.h"

#include "ClPortalRequest.h"
#include "ClSetting.h"

#include <QDebug>

namespace {

// A stream nobody asked for a picture for this long is stopped (only when it can restart without a question).
constexpr int kIdleMs = 30000;

using Outcome = AbsScreenGrabber::eOutcome;

// eENDED and eFAILED both become eFAILED here; onOpenFailed() decides on its own whether a failure
// is reported as eNOT_SHARED.
Outcome outcomeOf(ClPortalRequest::eResult result)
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

QString describe(const QRect& r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Saved by onOpened(); when it is empty the next open makes the portal ask again, and onTimer()
// keeps an idle stream running.
QString keptToken()
{
    return ClSetting().getValue(QLatin1String(ClPortalScreenCast::kTokenKey)).toString();
}

} // namespace

ClPortalScreenCast::ClPortalScreenCast(QDBusConnection bus, Timeouts timeouts, ScreenLayout layout, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_timeouts(timeouts)
    , m_layout(std::move(layout))
{
    // Single-shot: each start sets one deadline, and onTimer() reads its meaning from m_state.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ClPortalScreenCast::onTimer);
    // Pictures come on PipeWire's thread; the first one and the end are handled here.
    m_stream.setOnChange(
        [this] { QMetaObject::invokeMethod(this, &ClPortalScreenCast::onStreamChange, Qt::QueuedConnection); });
}

ClPortalScreenCast::~ClPortalScreenCast()
{
    // PipeWire's thread is joined before this object stops taking its notices.
    m_stream.stop();
    // m_session is null when stop() already ran, and deleting null does nothing.
    delete m_session;
}

QImage ClPortalScreenCast::newest() const
{
    // An ended stream gives a null picture even before onStreamChange() moves the state off
    // eRUNNING, since that notice arrives queued.
    return m_state == eRUNNING && !m_stream.ended() ? m_stream.newest() : QImage();
}

void ClPortalScreenCast::keepRunning()
{
    // Outside eRUNNING the timer carries the first-picture bound, which must not be replaced by
    // the idle time.
    if (m_state == eRUNNING)
        m_timer.start(kIdleMs);
}

bool ClPortalScreenCast::refused() const
{
    return m_answer == eREFUSED || m_state == eOFF;
}

AbsScreenGrabber::Ticket ClPortalScreenCast::prepare(QWindow* on, AbsScreenGrabber::ReadyDone ready)
{
    // Every call takes a new ticket, also one answered at once, so the caller always has one to
    // release; releasing a ticket that holds nothing removes nothing.
    const Ticket ticket = ++m_lastTicket;
    if (m_state == eRUNNING && !m_stream.ended()) {
        m_holds.insert(ticket);
        // Answered before the ticket is returned; the hold keeps onTimer() from stopping the
        // stream while idle.
        ready(AbsScreenGrabber::eGRABBED);
        return ticket;
    }
    // A refusal from this run is answered at once, with no question and no hold.
    if (m_answer == eREFUSED) {
        ready(AbsScreenGrabber::eREFUSED);
        return ticket;
    }
    m_holds.insert(ticket);
    m_waits.append({ticket, std::move(ready)});
    // A stream that has ended starts again; one that is opening answers this wait too.
    if (m_state == eOFF || m_state == eRUNNING)
        open(on, false);
    return ticket;
}

void ClPortalScreenCast::release(Ticket ticket)
{
    m_holds.remove(ticket);
    // Walked from the end so removeAt() does not shift entries still to be checked.
    for (int i = m_waits.size() - 1; i >= 0; --i) {
        if (m_waits.at(i).ticket == ticket)
            m_waits.removeAt(i);
    }
    // Nobody waits for the question any more: it is withdrawn.
    if (m_waits.isEmpty() && (m_state == eOPENING || m_state == eFIRST_PICTURE))
        stop();
    else if (m_holds.isEmpty() && m_state == eRUNNING)
        m_timer.start(kIdleMs);
}

void ClPortalScreenCast::open(QWindow* on, bool retry)
{
    // Drops any ended stream or earlier session first, so at most one session exists; the state is
    // eOFF if the refusal below returns.
    stop();
    m_retried = retry;
    const QString token = keptToken();
    // Without a token the portal asks again; once granted in a run is enough.
    if (token.isEmpty() && m_answer == eGRANTED) {
        qWarning() << "Screen cast: not asking for the screen again in this run";
        // From now on refused() and prepare() answer at once without opening.
        m_answer = eREFUSED;
        return answer(AbsScreenGrabber::eREFUSED);
    }
    // Kept for the retry and the monitor check; a closed window turns it null.
    m_on = on;
    m_state = eOPENING;
    m_session = new ClScreenCastSession(m_bus, this);
    connect(m_session, &ClScreenCastSession::opened, this, &ClPortalScreenCast::onOpened);
    m_session->open(token, ClPortalRequest::parentWindow(on), m_timeouts);
}

void ClPortalScreenCast::onOpened()
{
    ClScreenCastSession& session = *m_session;
    // Any result but eOK goes to onOpenFailed(), which may open once more.
    if (session.result() != ClPortalRequest::eOK)
        return onOpenFailed(session);
    ClSetting setting;
    if (!onViewerScreen(session)) {
        // The next question offers the choice again.
        setting.remove(QLatin1String(kTokenKey));
        stop();
        return answer(AbsScreenGrabber::eOTHER_SCREEN);
    }
    // Set before the token is stored: a later open with no token is then turned into a refusal by
    // open().
    m_answer = eGRANTED;
    if (session.restoreToken().isEmpty())
        setting.remove(QLatin1String(kTokenKey));
    else
        setting.setValue(QLatin1String(kTokenKey), session.restoreToken());
    startStream(session);
}

void ClPortalScreenCast::onOpenFailed(const ClScreenCastSession& session)
{
    const Outcome outcome = outcomeOf(session.result());
    if (outcome == AbsScreenGrabber::eREFUSED) {
        m_answer = eREFUSED;
        qWarning() << "Screen cast: the user refused to share the screen; no recording or scroll picture"
                      " of a Wayland session is made in this run";
    } else {
        qWarning() << "Screen cast: cannot share the screen through xdg-desktop-portal:" << session.error();
    }
    // A back end that ended or is not serving yet (GNOME's starts again on demand): once more, then told; a retry
    // that fails in any other way is told too.
    const bool backEnd = session.reachedPortal() && session.backEndFailed();
    // m_retried comes from open()'s argument and prepare() passes false, so each open from
    // prepare() gets at most one retry.
    if (backEnd && !m_retried) {
        qWarning() << "Screen cast: trying once more";
        // open() stops first, so this session is closed and deleted later, never inside its own
        // signal.
        return open(m_on, true);
    }
    // Example: an open whose back end failed reopens with retry true; if that attempt fails with
    // eFAILED, told is true and eNOT_SHARED is answered; if the user refuses it and the back end
    // did not fail, eREFUSED passes through.
    const bool told = backEnd || (m_retried && outcome == AbsScreenGrabber::eFAILED);
    stop();
    answer(told ? AbsScreenGrabber::eNOT_SHARED : outcome);
}

bool ClPortalScreenCast::onViewerScreen(const ClScreenCastSession& session)
{
    const Screens screens = m_layout(m_on);
    m_screen = screens.viewer;
    // With no stream position or a single monitor nothing can be compared, and the stream is taken
    // as the viewer's.
    if (!session.hasStreamPosition() || screens.all.size() < 2)
        return true;
    const QRect area = session.streamArea();
    // Example: a 1920x1080 stream at 1920,0 probes 2879,539, inside a right-hand monitor, so it is
    // rejected when the viewer is on a monitor at 0,0; a probe in no monitor accepts it.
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

void ClPortalScreenCast::startStream(ClScreenCastSession& session)
{
    // A start that fails returns to eOFF and answers every wait with eFAILED.
    if (!m_stream.start(session.takeRemote(), session.node())) {
        qWarning() << "Screen cast: PipeWire gave no picture of the screen";
        stop();
        return answer(AbsScreenGrabber::eFAILED);
    }
    m_state = eFIRST_PICTURE;
    m_timer.start(m_timeouts.firstFrameMs);
}

void ClPortalScreenCast::onStreamChange()
{
    if (m_state == eFIRST_PICTURE) {
        if (m_stream.ended()) {
            qWarning() << "Screen cast: PipeWire gave no picture of the screen";
            stop();
            return answer(AbsScreenGrabber::eFAILED);
        }
        m_timer.stop();
        m_state = eRUNNING;
        if (m_holds.isEmpty())
            m_timer.start(kIdleMs);
        // eGRABBED leaves the tickets in m_holds, so every prepare() that waited now holds the
        // stream.
        return answer(AbsScreenGrabber::eGRABBED);
    }
    // A stream that ends later is only stopped; nobody is answered, and the next prepare() opens
    // again.
    if (m_state == eRUNNING && m_stream.ended()) {
        qWarning() << "Screen cast: the stream has ended";
        stop();
    }
}

void ClPortalScreenCast::onTimer()
{
    // The state at expiry tells which deadline ran out: the first picture's bound or the idle
    // time.
    if (m_state == eFIRST_PICTURE) {
        qWarning().noquote() << "Screen cast: PipeWire gave no picture of the screen within" << m_timeouts.firstFrameMs
                             << "ms;" << m_stream.progress();
        stop();
        return answer(AbsScreenGrabber::eFAILED);
    }
    // Idle: stopped only when it can start again without a question.
    if (m_state == eRUNNING && m_holds.isEmpty() && !keptToken().isEmpty())
        stop();
}

void ClPortalScreenCast::answer(Outcome outcome)
{
    // The list is emptied before any callback runs, so a callback that calls prepare() or
    // release() works on a fresh list, not the one being walked.
    const QList<Wait> waits = std::exchange(m_waits, {});
    for (const Wait& w : waits) {
        // On any outcome but eGRABBED the tickets hold nothing, so a later release() finds none.
        if (outcome != AbsScreenGrabber::eGRABBED)
            m_holds.remove(w.ticket);
        w.ready(outcome);
    }
}

void ClPortalScreenCast::stop()
{
    m_timer.stop();
    m_stream.stop();
    if (m_session) {
        // Never deleted inside its own signal; a question still open is withdrawn.
        m_session->disconnect(this);
        m_session->close();
        m_session->deleteLater();
        m_session = nullptr;
    }
    // m_answer and m_waits are left as they are: callers answer the waits themselves after stop().
    m_state = eOFF;
}
