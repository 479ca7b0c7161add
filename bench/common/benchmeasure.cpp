/*
 * Measures this process through getrusage and /proc, times work on a monotonic clock, and
 * summarises samples by sorting a copy of them. The no-argument cpuSeconds fetches this process's
 * own record and passes it to the rusage overload.
 */
#include "benchmeasure.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <algorithm>
#include <sys/resource.h>

namespace BenchMeasure {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return cpuSeconds(usage);
}

double cpuSeconds(const rusage& usage)
{
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            // The line reads like "VmHWM:   12345 kB"; the first word after the label is the
            // number, already in KiB.
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    // Reached when /proc cannot be opened or has no VmHWM line; Linux reports ru_maxrss in
    // kilobytes too.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double timeMs(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

Spread spread(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    // For an even count the median is the upper middle: of four sorted values it takes index 2.
    return { values.front(), values[values.size() / 2], values.back() };
}

double median(std::vector<double> values)
{
    return spread(std::move(values)).median;
}

} // namespace BenchMeasure
