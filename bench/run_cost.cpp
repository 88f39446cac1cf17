/*
 * Measures the wall and CPU time of a piece of work, and offers the load average and a median to
 * report beside it.
 */
#include "bench/run_cost.h"

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

namespace kavro::bench {
namespace {

double cpuSecondsSoFar() {
    double total = 0;
    // Children count only once they have ended and been waited for, so measured work must wait for
    // its processes.
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

}  // namespace

Cost measure(const std::function<void()>& work) {
    const double cpuBefore = cpuSecondsSoFar();
    QElapsedTimer clock;
    clock.start();
    work();
    return {clock.nsecsElapsed() / 1e9, cpuSecondsSoFar() - cpuBefore};
}

QString loadAverage() {
    QFile file("/proc/loadavg");
    if (!file.open(QIODevice::ReadOnly)) return "?";
    return QString::fromUtf8(file.readAll()).section(' ', 0, 2);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // An even count averages the middle two: 1, 2, 3, 10 gives 2.5.
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace kavro::bench
