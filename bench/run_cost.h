#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace kavro::bench {

struct Cost {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // this process and the children it waited for
};

// Runs `work` and measures it.
Cost measure(const std::function<void()>& work);

// /proc/loadavg's first three figures.
QString loadAverage();

double median(std::vector<double> values);

}  // namespace kavro::bench
