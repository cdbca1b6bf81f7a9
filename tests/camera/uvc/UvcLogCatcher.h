#ifndef UVCLOGCATCHER_H
#define UVCLOGCATCHER_H

#include "UvcSystemLog.h"

#include <QStringList>

#include <mutex>

// Collects the system log lines of the UVC code while it lives.
class UvcLogCatcher
{
public:
    UvcLogCatcher()
    {
        m_previous = UvcSystemLog::setSink([this](const QString& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.append(line);
        });
    }
    ~UvcLogCatcher() { UvcSystemLog::setSink(m_previous); }

    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
    UvcSystemLog::Sink m_previous;
};

#endif // UVCLOGCATCHER_H
