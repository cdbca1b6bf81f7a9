/*
 * Gives the process one shared notifier, which owns a logind observer built with a pointer back to
 * it; the observer calls onSystemSleep and onSystemWake, which re-emit them as signals.
 */
#include "ClPowerNotifier.h"

#include "LogindPowerObserver.h"

ClPowerNotifier* ClPowerNotifier::getInstance()
{
    static ClPowerNotifier l_clInstance;
    return &l_clInstance;
}

ClPowerNotifier::ClPowerNotifier(QObject* parent)
    : QObject(parent)
    , m_observer(std::make_unique<LogindPowerObserver>(this))
{
}

ClPowerNotifier::~ClPowerNotifier() = default;

void ClPowerNotifier::onSystemSleep()
{
    emit sigSystemSleep();
}

void ClPowerNotifier::onSystemWake()
{
    emit sigSystemWake();
}
