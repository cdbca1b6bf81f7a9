/*
 * Writes each line to syslog at user/error level and, under one mutex, passes it to the installed
 * sink; setSink swaps the sink under that mutex and hands back the old one.
 */
#include "UvcSystemLog.h"

#include <mutex>
#include <syslog.h>

namespace {
std::mutex g_sinkMutex;
UvcSystemLog::Sink g_sink;
} // namespace

void UvcSystemLog::write(const QString& line)
{
    const QByteArray text = line.toUtf8();
    // The "%s" format keeps any percent signs in the line from being read as format directives.
    syslog(LOG_USER | LOG_ERR, "%s", text.constData());
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    if (g_sink)
        g_sink(line);
}

UvcSystemLog::Sink UvcSystemLog::setSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    std::swap(g_sink, sink);
    return sink;
}
