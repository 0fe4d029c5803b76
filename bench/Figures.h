/* What the benchmarks on the kit's display share: the median of some rounds, and the time
 * since a start in milliseconds. */
#ifndef BENCH_FIGURES_H
#define BENCH_FIGURES_H

#include <OS.h>

#include <algorithm>
#include <vector>

inline double
median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

inline double
milliseconds(bigtime_t start)
{
	return (system_time() - start) / 1000.0;
}

#endif /* BENCH_FIGURES_H */
