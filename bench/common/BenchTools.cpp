/*
 * Reads POSIX clocks, including the CPU clock of each thread listed under /proc/self/task, and
 * reduces lists of samples to a median, a percentile or a relative spread. Each statistic sorts
 * its own copy of the values and returns -1 for an empty list.
 */
#include "BenchTools.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace benchtools {

double seconds(clockid_t clock)
{
    timespec ts{};
    // A failed clock read gives 0 seconds rather than an error, so the caller sees a zero sample.
    if (clock_gettime(clock, &ts) != 0)
        return 0.0;
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

QMap<QString, double> threadSeconds()
{
    QMap<QString, double> out;
    const QStringList tids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& tid : tids) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(comm.readAll()).trimmed();
        // The CPU clock of another thread of this process, as pthread_getcpuclockid makes it.
        const auto clock = static_cast<clockid_t>((~static_cast<clockid_t>(tid.toInt()) << 3) | 6);
        // Threads that share a name are added into one entry, which starts from 0.
        out[name] += seconds(clock);
    }
    return out;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    // Nearest rank: 10 values at 0.95 give ceil(9.5) - 1 = 9, the largest value.
    const auto index = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

double spread(const std::vector<double>& values)
{
    if (values.empty())
        return -1.0;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const double middle = median(values);
    // A median of zero or below gives -1 instead of dividing by it.
    return middle > 0 ? (*high - *low) / middle : -1.0;
}

} // namespace benchtools
