/*
 * Writes the manager's log one timestamped line per call, opening, writing and closing the file
 * each time under logMutex. setLogging switches logging on or off and records the path. logLine
 * formats one message, and logBytes dumps data as hex, ten bytes to a line. Both return early when
 * logging is off.
 */
#include "TAVOSRSManager.h"

#include "TAVOSRSManagerPrivate.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr off_t kLogLimit = 0x20000; // a log this long is started anew
constexpr unsigned kBytesPerLine = 10;
} // namespace

int TAVOSRSManager::setLogging(bool on, const char* path)
{
    Private* p = _pd.get();
    {
        std::lock_guard<std::mutex> lock(p->logMutex);
        // Logging stays off while the settings change, and a bad argument returns with it still
        // off.
        p->logging = false;
        if (on && !path)
            return kIOReturnBadArgument;
        if (!on && !path && !p->havePath)
            return 0;
        if (path) {
            p->logPath = path;
            p->havePath = true;
        }
        // Switched on just for the marker line, even when turning off, so log2File writes it; the
        // final state is on only if that write succeeded.
        p->logging = true;
    }
    const int rc = p->log2File(on ? "---- Log start ----" : "---- Log stop ----");
    std::lock_guard<std::mutex> lock(p->logMutex);
    p->logging = on && rc == 0;
    return rc;
}

int TAVOSRSManager::Private::log2File(const char* text)
{
    std::lock_guard<std::mutex> lock(logMutex);
    if (!havePath || !logging)
        return 0;
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    struct stat st;
    // A file of 131072 bytes or more is truncated and a smaller one is appended to; a missing one
    // is created, and any other stat error is returned.
    if (::stat(logPath.c_str(), &st) == 0)
        flags |= st.st_size >= kLogLimit ? O_TRUNC : O_APPEND;
    else if (errno == ENOENT)
        flags |= O_APPEND;
    else
        return errno;

    std::string line;
    char date[32];
    const time_t now = time(nullptr);
    struct tm local;
    if (now != time_t(-1) && localtime_r(&now, &local) && strftime(date, sizeof date, "%a %b %e %H:%M:%S", &local))
        line = date; // the first 19 characters of the 24-character date text
    else
        line = "00 ";
    line += "  ";
    line += text;
    line += '\n';

    const int fd = ::open(logPath.c_str(), flags, 0644);
    if (fd < 0)
        return errno;
    int rc = 0;
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        rc = errno ? errno : EIO;
    ::close(fd);
    return rc;
}

void TAVOSRSManager::Private::logLine(const char* format, ...)
{
    {
        std::lock_guard<std::mutex> lock(logMutex);
        if (!logging)
            return;
    }
    char text[256];
    va_list args;
    va_start(args, format);
    // Messages longer than 255 characters are cut short.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    log2File(text);
}

void TAVOSRSManager::Private::logBytes(const char* label, const char* data, unsigned size)
{
    {
        std::lock_guard<std::mutex> lock(logMutex);
        if (!logging || !data)
            return;
    }
    // Example: 23 bytes give three lines of 10, 10 and 3 hex pairs, each starting with label.
    for (unsigned i = 0; i < size; i += kBytesPerLine) {
        std::string line = label;
        char hex[4];
        for (unsigned j = i; j < size && j < i + kBytesPerLine; ++j) {
            snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(data[j]));
            line += hex;
        }
        log2File(line.c_str());
    }
}
