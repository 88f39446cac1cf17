// A setting changed in the inspector on the largest document (500 heavy clips, about 2 MiB): the
// time from the field's submitted value to the inspector brought up to date and the monitor
// repainted, against the same edit through the gate with no view listening (the peer: what the edit
// itself costs). The budget of the shown path is one frame, 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/inspector/clip_inspector_panel.h"
#include "workspace/inspector/color_grade_panel.h"
#include "workspace/inspector/effects_page.h"
#include "workspace/inspector/numeric_property_field.h"
#include "workspace/inspector/parameters_page.h"
#include "workspace/monitor/monitor_viewport.h"

namespace {

using namespace kavro;

const TimelineDocument& fullDocument() {
    static const TimelineDocument document = test::heavyParts(500).build();
    return document;
}

// Alternates between two values, so each iteration is a real edit.
double nextValue(int& turn) { return ++turn % 2 ? 0.3 : 0.7; }

void submit(NumericPropertyField& field, double value) {
    field.textBox().setText(QString::number(value, 'f', 2));
    emit field.textBox().editingFinished();
}

// The edit alone: the volume of the selected clip through the gate.
void BM_VolumeEditThroughTheGate(benchmark::State& state) {
    test::EditorRig rig(fullDocument());
    rig.editor->selectClip("c250");
    int turn = 0;
    for (auto _ : state) {
        const TimelineClip clip = *rig.editor->selectedClip();
        rig.editor->applyThroughEditor(copyClipWith(clip, {.volume = nextValue(turn)}));
    }
}
BENCHMARK(BM_VolumeEditThroughTheGate)->Unit(benchmark::kMillisecond);

// The inspector and, unless left out to see the inspector's own share, the monitor.
struct ShownEditor {
    bool withMonitor;
    test::EditorRig rig{fullDocument()};
    QImage picture{960, 540, QImage::Format_ARGB32_Premultiplied};
    ClipInspectorPanel inspector{*rig.editor};
    MonitorViewport monitor{*rig.editor, [this](const TimelineClip&) { return picture; }};

    explicit ShownEditor(bool monitorShown) : withMonitor(monitorShown) {
        picture.fill(Qt::darkCyan);
        rig.editor->selectClip("c250");
        rig.editor->preview().setPosition(250'500);  // the clip under the playhead
        inspector.resize(360, 900);
        monitor.resize(960, 540);
        inspector.show();
        if (withMonitor) monitor.show();
        QCoreApplication::processEvents();
    }
    // Field change, inspector update and monitor repaint, all before the next frame.
    void settle() {
        QCoreApplication::processEvents();
        inspector.repaint();
        if (withMonitor) monitor.repaint();
    }
};

// "Volume" on the parameters tab: the page is refreshed in place.
void BM_VolumeFieldToInspectorAndMonitor(benchmark::State& state) {
    ShownEditor shown(state.range(0) != 0);
    int turn = 0;
    for (auto _ : state) {
        submit(*shown.inspector.parametersPage()->volumeField(), nextValue(turn));
        shown.settle();
    }
}
BENCHMARK(BM_VolumeFieldToInspectorAndMonitor)
    ->ArgName("monitor")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// "Saturation" on the effects tab: the page is built again for the changed clip.
void BM_GradeFieldToInspectorAndMonitor(benchmark::State& state) {
    ShownEditor shown(state.range(0) != 0);
    shown.inspector.chooseTab(ClipInspectorPanel::effects);
    int turn = 0;
    for (auto _ : state) {
        submit(*shown.inspector.effectsPage()->gradePanel()->fields()[3], nextValue(turn) + 0.5);
        shown.settle();
    }
}
BENCHMARK(BM_GradeFieldToInspectorAndMonitor)
    ->ArgName("monitor")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// One preview tick while playing over an animated clip (two channels of 28 keyframes): the playhead
// moves one frame and the monitor repaints, with the inspector's keyframe rows open and following
// the playhead, against the same tick with the inspector closed (the peer). The frames per second
// the editor can keep is 1000 / the tick's milliseconds, up to the 30 of the montage.
void BM_PlaybackTickOverAnAnimatedClip(benchmark::State& state) {
    const bool inspectorOpen = state.range(0) != 0;
    ShownEditor shown(true);
    shown.rig.editor->viewOptions().setKeyframesShown(true);
    if (!inspectorOpen) shown.inspector.hide();
    std::int64_t frame = 0;
    for (auto _ : state) {
        shown.rig.editor->preview().setPosition(250'000 + (++frame * 33) % 1000);
        QCoreApplication::processEvents();
        if (inspectorOpen) shown.inspector.repaint();
        shown.monitor.repaint();
    }
    state.counters["frames_per_second_possible"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaybackTickOverAnAnimatedClip)
    ->ArgName("inspector")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
