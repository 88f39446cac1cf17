// Real playback of the monitor beside mpv: three overlapping 1080p clips decoded by the preview's
// libmpv players and composed by the monitor's painter at preview resolution 0.5 (one layer graded)
// for 10 s of montage time, against three mpv playing the same files side by side for 10 s without
// a picture output. The sides alternate, three runs each unless told otherwise:
//   build/bench/real_playback_bench [runs]
// Frames are read back from the numbers the test clips show, so a frame counts as shown only when
// a paint of the canvas composed it.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <numeric>

#include "bench/ffmpeg_peer.h"
#include "bench/numbered_test_clips.h"
#include "bench/real_playback_montage.h"

namespace {

using namespace kavro::bench;

constexpr std::int64_t kMontageMs = 10'000;

struct Runs {
    std::vector<double> walls, cpus, framesPerSecond, missed;
};

struct PeerPlayback {
    Cost cost;
    // What the three mpv report as dropped by their video output or decoder at the end.
    int dropped = 0;
};

// mpv's status line, the only output asked of it, ends on the last counts.
int droppedFramesReported(const QByteArray& output) {
    const QList<QByteArray> counts = output.split('\r').last().trimmed().split(' ');
    int dropped = 0;
    for (const QByteArray& count : counts) dropped += count.toInt();
    return dropped;
}

PeerPlayback playWithMpv(const QStringList& clips) {
    std::vector<QStringList> commands;
    for (const QString& clip : clips)
        commands.push_back({"--no-config", "--vo=null", "--ao=null", "--msg-level=all=no,statusline=status",
                            "--term-status-msg=${frame-drop-count} ${decoder-frame-drop-count}",
                            QString("--length=%1").arg(kMontageMs / 1000.0), clip});
    PeerPlayback playback;
    std::vector<QByteArray> outputs;
    playback.cost =
        measure([&] { outputs = runSideBySide("mpv", commands, static_cast<int>(commands.size())); });
    for (const QByteArray& output : outputs) playback.dropped += droppedFramesReported(output);
    return playback;
}

void printPeerRun(int run, const PeerPlayback& playback, Runs& runs) {
    const Cost& cost = playback.cost;
    std::printf("mpv    %d  %6.2f  %6.2f  %5.0f %%                                %4d\n", run,
                cost.wallSeconds, cost.cpuSeconds, 100.0 * cost.cpuSeconds / cost.wallSeconds,
                playback.dropped);
    runs.walls.push_back(cost.wallSeconds);
    runs.cpus.push_back(cost.cpuSeconds);
}

void printMonitorRun(int run, const MontagePlayback& playback, Runs& runs) {
    const Cost& cost = playback.cost;
    const int fewestShown = *std::min_element(playback.framesShown.begin(), playback.framesShown.end());
    const double shownPerSecond = fewestShown / cost.wallSeconds;
    std::printf("kavro  %d  %6.2f  %6.2f  %5.0f %%  %6.1f  %6.1f  %4d  %4lld  %6.1f   (frames per layer:",
                run, cost.wallSeconds, cost.cpuSeconds, 100.0 * cost.cpuSeconds / cost.wallSeconds,
                shownPerSecond, playback.newPictures / cost.wallSeconds, playback.framesMissed,
                static_cast<long long>(playback.playersDropped), playback.medianLagMs);
    for (const int shown : playback.framesShown) std::printf(" %d", shown);
    std::printf("; drawn by the players:");
    for (const int drawn : playback.framesDrawn) std::printf(" %d", drawn);
    std::printf(")\n");
    runs.walls.push_back(cost.wallSeconds);
    runs.cpus.push_back(cost.cpuSeconds);
    runs.framesPerSecond.push_back(shownPerSecond);
    runs.missed.push_back(playback.framesMissed);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int runCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir folder;
    const QStringList clips = makeNumberedTestClips(folder.path());

    std::printf("%d cores, load average %s\n", QThread::idealThreadCount(), qPrintable(loadAverage()));
    std::printf("side run  wall s   cpu s  cpu/wall  shown/s  new pictures/s  missed  dropped  lag ms\n");
    Runs monitor, peer;
    for (int run = 1; run <= runCount; ++run) {
        // The side that goes first alternates, so neither always meets a cache the other warmed.
        if (run % 2 == 1) printMonitorRun(run, playThreeLayerMontage(clips, kMontageMs), monitor);
        printPeerRun(run, playWithMpv(clips), peer);
        if (run % 2 == 0) printMonitorRun(run, playThreeLayerMontage(clips, kMontageMs), monitor);
    }
    std::printf("median kavro: wall %.2f s, cpu %.2f s, %.1f frames shown per second, %.0f missed\n",
                median(monitor.walls), median(monitor.cpus), median(monitor.framesPerSecond),
                median(monitor.missed));
    std::printf("median mpv:   wall %.2f s, cpu %.2f s\n", median(peer.walls), median(peer.cpus));
    std::printf("cpu kavro / mpv: %.2f\n", median(monitor.cpus) / median(peer.cpus));
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return 0;
}
