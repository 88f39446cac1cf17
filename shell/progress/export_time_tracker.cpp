/*
 * Measures a run and estimates its total length from how far it has come. update sees the run
 * start and stop and drives the stopwatch and the ticker; both input changes and ticks end in
 * sample, which keeps the estimate. After a stop the measured time is held, so later samples
 * repeat it.
 */
#include "shell/progress/export_time_tracker.h"

#include <algorithm>

namespace kavro {
namespace {

constexpr int kTickMs = 1000;
// No estimate before three whole seconds, nor at the very start or end of the progress.
constexpr qint64 kFirstEstimateUs = 3'000'000;
constexpr double kLowestProgress = 0.005;
constexpr double kHighestProgress = 0.95;
// What the old estimate keeps against a new one: 6000 ms followed by a raw 6666.7 ms gives 4500 +
// 1666.7 = 6166.7 ms.
constexpr double kKeptShare = 0.75;

}  // namespace

ExportTimeTracker::ExportTimeTracker(QObject* parent) : QObject(parent) {
    ticker_.setInterval(kTickMs);
    connect(&ticker_, &QTimer::timeout, this, &ExportTimeTracker::onTick);
}

void ExportTimeTracker::sample(qint64 elapsedUs, double progress) {
    const double p = std::clamp(progress, 0.0, 1.0);
    elapsedUs_ = elapsedUs;
    // Progress that falls makes the old estimate worthless, so the next one starts without
    // smoothing. Unchanged progress takes neither branch and keeps both the estimate and the time
    // of the last advance.
    if (p < lastProgress_) {
        estimatedTotalMs_.reset();
        lastAdvanceAtUs_ = elapsedUs;
    } else if (p > lastProgress_) {
        lastAdvanceAtUs_ = elapsedUs;
        if (elapsedUs >= kFirstEstimateUs && p >= kLowestProgress && p < kHighestProgress) {
            // Whole milliseconds first, then the division: 3,000,999 µs at 0.5 gives 3000 / 0.5 =
            // 6000 ms.
            const double raw = static_cast<double>(elapsedUs / 1000) / p;
            estimatedTotalMs_ =
                estimatedTotalMs_ ? kKeptShare * *estimatedTotalMs_ + (1 - kKeptShare) * raw : raw;
        }
    }
    lastProgress_ = p;
}

void ExportTimeTracker::reset() {
    elapsedUs_ = 0;
    lastAdvanceAtUs_ = 0;
    lastProgress_ = 0.0;
    estimatedTotalMs_.reset();
}

void ExportTimeTracker::update(bool running, double progress) {
    currentProgress_ = progress;
    // Only the change to running starts a run; further updates during it keep the stopwatch going.
    if (running && !running_) {
        startRun();
    }
    running_ = running;
    if (!running) {
        // Stopped first, so the last sample holds exactly the time the stopwatch keeps.
        stopStopwatch();
        ticker_.stop();
    }
    sample(stopwatchUs(), progress);
}

void ExportTimeTracker::dispose() {
    ticker_.stop();
    stopStopwatch();
    running_ = false;
}

void ExportTimeTracker::stopStopwatch() {
    if (stopwatch_.isValid()) {
        stoppedAtUs_ = stopwatch_.nsecsElapsed() / 1000;
        stopwatch_.invalidate();
    }
}

void ExportTimeTracker::startRun() {
    reset();
    // reset clears the samples but not the held time, which belongs to the previous run.
    stoppedAtUs_ = 0;
    stopwatch_.start();
    ticker_.start();
}

void ExportTimeTracker::onTick() {
    // Samples the last progress given to update again, so the elapsed time moves on while the
    // estimate stays.
    sample(stopwatchUs(), currentProgress_);
    emit ticked();
}

qint64 ExportTimeTracker::stopwatchUs() const {
    return stopwatch_.isValid() ? stopwatch_.nsecsElapsed() / 1000 : stoppedAtUs_;
}

}  // namespace kavro
