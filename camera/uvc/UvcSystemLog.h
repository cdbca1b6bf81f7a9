#ifndef UVCSYSTEMLOG_H
#define UVCSYSTEMLOG_H

#include <QString>

#include <functional>

// Failures of the UVC control object go to the operating system's log (syslog), not to the viewer's log file.
// A sink can be installed to watch the lines (tests).
class UvcSystemLog
{
public:
    using Sink = std::function<void(const QString&)>;

    static void write(const QString& line);
    // Replaces the sink; returns the previous one. An empty sink means syslog only.
    static Sink setSink(Sink sink);
};

#endif // UVCSYSTEMLOG_H
