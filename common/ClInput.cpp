#include "ClInput.h"

#include "ClHidReportInterpreter.h"
#include "ClHidrawSource.h"
#include "ClInputEventMac.h"
#include "ClInputScreens.h"
#include "ClShortcutEvent.h"

#include <QCoreApplication>
#include <QMetaMethod>

#include <mutex>

namespace {

std::atomic<ClInput*> g_pclInput{nullptr};

// Events made on the input thread are published with a release before they are posted and taken with an acquire
// on the GUI thread. Qt's queue already orders them; this makes the order visible to ThreadSanitizer, which
// cannot see inside a Qt built without it.
std::atomic<unsigned> g_uPublished{0};

constexpr int kWaitMs = 100;

// Held buttons and the last position belong to the process, not to one thread object.
std::mutex g_interpreterMutex;
ClHidReportInterpreter& interpreter()
{
    static ClHidReportInterpreter l_interpreter;
    return l_interpreter;
}

} // namespace

ClInput::ClInput() : ClInput(std::make_unique<ClHidrawSource>()) {}

ClInput::ClInput(std::unique_ptr<AbsHidSource> source)
    : QThread(QCoreApplication::instance())
    , m_source(std::move(source))
    , m_pclScreens(new ClInputScreens(this))
{
    ClInput* pNone = nullptr;
    g_pclInput.compare_exchange_strong(pNone, this);
    connect(this, &ClInput::sigMoveCursor, m_pclScreens, &ClInputScreens::slotMoveCursor, Qt::QueuedConnection);
    start(QThread::InheritPriority);
}

ClInput::~ClInput()
{
    m_bStop = true;
    if (m_source)
        m_source->wake();
    wait();
    m_bRunDone.load(std::memory_order_acquire); // everything run() did happens before what follows
    ClInput* pSelf = this;
    g_pclInput.compare_exchange_strong(pSelf, nullptr);
}

ClInput* ClInput::current()
{
    return g_pclInput.load();
}

void ClInput::takeEvent()
{
    g_uPublished.load(std::memory_order_acquire);
}

void ClInput::publishEvent(QEvent* pEvent)
{
    g_uPublished.fetch_add(1, std::memory_order_release);
    emit sigEvent(pEvent);
}

void ClInput::run()
{
    const bool bOpen = m_source && m_source->open([](const stHidDevice& device) {
        return ClHidReportInterpreter::isListened(device.usUsagePage, device.usUsage);
    });
    if (bOpen) {
        stHidReport report;
        while (!m_bStop.load()) {
            if (m_source->waitReport(kWaitMs, report))
                handleReport(report);
        }
        m_source->close();
    }
    m_bRunDone.store(true, std::memory_order_release);
}

void ClInput::handleReport(const stHidReport& report)
{
    if (!report.device)
        return;
    const stInputScreens screens = m_pclScreens->snapshot();
    std::vector<stHidAction> vecAction;
    {
        std::lock_guard<std::mutex> lock(g_interpreterMutex);
        vecAction = interpreter().interpret(*report.device, report.bytes, screens);
    }
    // Events nobody receives would never be deleted.
    const bool bListened = isSignalConnected(QMetaMethod::fromSignal(&ClInput::sigEvent));
    for (const stHidAction& action : vecAction) {
        switch (action.eKind) {
        case stHidAction::eSHORTCUT:
            if (bListened)
                publishEvent(new ClShortcutEvent(static_cast<ClShortcutEvent::eShortcut>(action.nCode)));
            break;
        case stHidAction::ePOINTER:
            if (bListened)
                publishEvent(new ClInputEventMac(action.clPos, action.usButton,
                                                 static_cast<ClInputEventMac::eMouseState>(action.nState)));
            break;
        case stHidAction::eMOVE_CURSOR:
            m_pclScreens->noteMove(action.clPos);
            emit sigMoveCursor(action.clPos);
            break;
        }
    }
}
