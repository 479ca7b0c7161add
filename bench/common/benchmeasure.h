#pragma once

#include <functional>
#include <vector>

struct rusage;

// Small measuring helpers shared by the benchmark programs: CPU time and
// peak memory of this process or of a finished child, wall time of a piece
// of work, and the spread of repeated samples.
namespace BenchMeasure {

// User plus system CPU time of this process so far.
double cpuSeconds();
// User plus system CPU time in a usage record (for example a child's, from wait4).
double cpuSeconds(const rusage& usage);

// The peak resident memory of this process. Not getrusage's ru_maxrss where
// it can be helped: Linux carries that across exec from the forked image, so
// a child started by a large parent would report the parent's size.
long peakRssKiB();

// Wall time of the work in milliseconds.
double timeMs(const std::function<void()>& work);

struct Spread
{
    double min = 0;
    double median = 0;
    double max = 0;
};
// Of an empty list: all 0.
Spread spread(std::vector<double> values);
double median(std::vector<double> values);

} // namespace BenchMeasure
