#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <optional>

namespace kavro {

// The timing behind an export's progress panel: a stopwatch, a one-second refresh while the run
// goes on, and a smoothed estimate of the run's total length from (elapsed, progress) samples.
class ExportTimeTracker : public QObject {
    Q_OBJECT

public:
    explicit ExportTimeTracker(QObject* parent = nullptr);

    // One sample: elapsed time in µs and the progress fraction (clamped to 0..1).
    void sample(qint64 elapsedUs, double progress);
    // Back to an empty estimate.
    void reset();

    qint64 elapsedUs() const { return elapsedUs_; }
    qint64 lastAdvanceAtUs() const { return lastAdvanceAtUs_; }
    double lastProgress() const { return lastProgress_; }
    std::optional<double> estimatedTotalMs() const { return estimatedTotalMs_; }

    // The panel's input changed (also when it is first shown): a run starts when running turns
    // on, every change takes a sample, and the clock stops when running turns off.
    void update(bool running, double progress);
    // Stops the timer and the stopwatch; nothing ticks afterwards.
    void dispose();

    bool isTicking() const { return ticker_.isActive(); }

signals:
    // Once a second during a run, after the sample: the panel rebuilds.
    void ticked();

private:
    void startRun();
    void stopStopwatch();
    void onTick();
    qint64 stopwatchUs() const;

    qint64 elapsedUs_ = 0;
    qint64 lastAdvanceAtUs_ = 0;
    double lastProgress_ = 0.0;
    std::optional<double> estimatedTotalMs_;

    bool running_ = false;
    double currentProgress_ = 0.0;
    QElapsedTimer stopwatch_;
    qint64 stoppedAtUs_ = 0;
    QTimer ticker_;
};

}  // namespace kavro
