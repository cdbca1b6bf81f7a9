#ifndef BENCHTOOLS_H
#define BENCHTOOLS_H

#include <QMap>
#include <QString>

#include <ctime>
#include <vector>

// Clocks and statistics the benchmarks share.
namespace benchtools {

// Seconds on the clock (CLOCK_MONOTONIC, CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID, ...).
double seconds(clockid_t clock);
// CPU seconds of every thread of the process, by thread name (threads of one name added up).
QMap<QString, double> threadSeconds();

// The middle value (the upper one of an even count); -1 when there is none.
double median(std::vector<double> values);
// The value below which the given fraction of the values lie (0.95: the 95th percentile); -1 when there is none.
double percentile(std::vector<double> values, double fraction);
// (largest - smallest) / median; -1 when there is none.
double spread(const std::vector<double>& values);

} // namespace benchtools

#endif // BENCHTOOLS_H
