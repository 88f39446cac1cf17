/*
 * Builds the panel's widgets once and afterwards brings them up to date in refresh, which reads
 * the state again from the editor, the preview and the playback. A click changes no widget
 * directly: it calls the preview, the playback, the shuttle or the editor, and the display follows
 * when their change notice arrives. New video frames take a shorter path and repaint just the
 * viewport.
 */
#include "workspace/monitor/monitor_panel.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/theme/theme_colours.h"
#include "workspace/monitor/monitor_viewport_geometry.h"

namespace kavro {
namespace {

// The menu lists the factors in this order; 0.0 is the entry that fits the canvas to the monitor.
constexpr double kZoomEntries[] = {0.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

struct ResolutionEntry {
    double factor;
    const char* label;
};
constexpr ResolutionEntry kResolutionEntries[] = {{1.0, "Full"}, {0.5, "Medium"}, {0.25, "Low"}};

// Compares with ==, which works because 1.0, 0.5 and 0.25 are exact in binary: 0.25 gives "Low". A
// factor outside the table, such as 0.3, shows the first label, "Full".
QString resolutionLabel(double factor) {
    for (const auto& entry : kResolutionEntries)
        if (entry.factor == factor) return QString::fromLatin1(entry.label);
    return QString::fromLatin1(kResolutionEntries[0].label);
}

}  // namespace

// The editor, playback and shuttle are kept as references and not owned, so they must outlive the
// panel.
MonitorPanel::MonitorPanel(EditorController& editor, PreviewPlayback& playback, ShuttleControl& shuttle,
                           MonitorPictureSource pictures, QWidget* parent)
    : QWidget(parent), editor_(editor), playback_(playback), shuttle_(shuttle) {
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(kMonitorPanelTitle, this);
    title->setFixedHeight(38);
    column->addWidget(title);
    viewport_ = new MonitorViewport(editor, std::move(pictures), this);
    // With stretch 1 the viewport takes the spare height, while the title stays at 38 pixels.
    column->addWidget(viewport_, 1);

    auto* bar = new QHBoxLayout;
    // The order here is both the order on screen and the index used below to find the play button.
    transport_ = {
        transportButton(QStyle::SP_MediaSkipBackward, QStringLiteral("Début du montage"),
                        &MonitorPanel::goToStart),
        transportButton(QStyle::SP_MediaSeekBackward, QStringLiteral("Reculer d’une image (←)"),
                        &MonitorPanel::stepBack),
        transportButton(QStyle::SP_MediaPlay, QStringLiteral("Lire le montage"),
                        &MonitorPanel::togglePlayback),
        transportButton(QStyle::SP_MediaSeekForward, QStringLiteral("Avancer d’une image (→)"),
                        &MonitorPanel::stepForward),
        transportButton(QStyle::SP_MediaSkipForward, QStringLiteral("Fin du montage : dernière image"),
                        &MonitorPanel::goToLastFrame)};
    // Index 2 is the play entry above. Putting a button before it means changing this index, or
    // refresh would swap the icon of the wrong button.
    playButton_ = transport_[2];
    for (auto* button : transport_) bar->addWidget(button);
    timecode_ = new QLabel(this);
    bar->addWidget(timecode_);
    bar->addSpacing(8);
    zoom_ = zoomMenu();
    bar->addWidget(zoom_);
    bar->addSpacing(8);
    resolution_ = resolutionMenu();
    bar->addWidget(resolution_);
    bar->addStretch();
    column->addLayout(bar);

    errorLine_ = new QLabel(this);
    errorLine_->setStyleSheet(textColourStyle(kAlertColour));
    column->addWidget(errorLine_);

    // Each connection has the panel or the viewport as its context, so it ends when that object is
    // destroyed and the captured pointer is not used afterwards.
    const auto rebuild = [this] { refresh(); };
    onEditorChange(editor_, this, rebuild);
    connect(&editor_.preview(), &PreviewController::changed, this, rebuild);
    connect(&editor_.preview(), &PreviewController::positionChanged, this, rebuild);
    connect(&playback_, &PreviewPlayback::changed, this, rebuild);
    connect(&playback_.players(), &PreviewPlayerPool::changed, this, rebuild);
    // A new frame changes no label or button, so it skips refresh and schedules a repaint. The
    // empty qOverload picks the version of update without arguments.
    connect(&playback_.players(), &PreviewPlayerPool::frameChanged, viewport_, qOverload<>(&QWidget::update));
    // The signals report later changes alone, so the first state has to be read here, once all
    // widgets that refresh touches exist.
    refresh();
}

QToolButton* MonitorPanel::transportButton(QStyle::StandardPixmap icon, const QString& tooltip,
                                           void (MonitorPanel::*action)()) {
    auto* button = new QToolButton(this);
    button->setIcon(style()->standardIcon(icon));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tooltip);
    connect(button, &QToolButton::clicked, this, action);
    return button;
}

void MonitorPanel::goToStart() { editor_.preview().seekPreview(0); }
void MonitorPanel::stepBack() { playback_.stepPreviewByFrames(-1); }
void MonitorPanel::togglePlayback() { shuttle_.togglePlayPause(); }
void MonitorPanel::stepForward() { playback_.stepPreviewByFrames(1); }
// Reads the duration at the time of the click and lets lastFrameTarget turn it into the seek
// position.
void MonitorPanel::goToLastFrame() {
    PreviewController& preview = editor_.preview();
    preview.seekPreview(lastFrameTarget(timelineDuration(preview.document())));
}

QToolButton* MonitorPanel::zoomMenu() {
    auto* button = new QToolButton(this);
    button->setToolTip(QStringLiteral("Zoom du moniteur · molette de la souris"));
    // The button has no action of its own, so a press opens the menu at once.
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    // Each action captures its zoom by value, as the loop variable is gone by the time an entry is
    // chosen.
    for (const double zoom : kZoomEntries)
        menu->addAction(monitorZoomLabel(zoom), this, [this, zoom] { editor_.updateEditorView(zoom); });
    button->setMenu(menu);
    return button;
}

QToolButton* MonitorPanel::resolutionMenu() {
    auto* button = new QToolButton(this);
    button->setToolTip(QStringLiteral("Résolution de l’aperçu · sans effet sur l’export"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    for (const auto& entry : kResolutionEntries) {
        const double factor = entry.factor;
        menu->addAction(QString::fromLatin1(entry.label), this,
                        [this, factor] { playback_.setPreviewResolutionScale(factor); });
    }
    button->setMenu(menu);
    return button;
}

// Safe to call at any time after construction, as it sets every value from current state and keeps
// no history. The zoom button is left out of the export lock on purpose of the panel's contract.
void MonitorPanel::refresh() {
    const PreviewController& preview = editor_.preview();
    const bool exporting = editor_.isExporting();
    for (auto* button : transport_) button->setEnabled(!exporting);
    resolution_->setEnabled(!exporting);
    const bool playing = preview.isPlaying();
    playButton_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    playButton_->setToolTip(playing ? QStringLiteral("Pause") : QStringLiteral("Lire le montage"));
    timecode_->setText(formatTimecode30(preview.position()) + QStringLiteral(" / ") +
                       formatTimecode30(timelineDuration(preview.document())));
    zoom_->setText(monitorZoomLabel(editor_.monitorZoom()));
    resolution_->setText(resolutionLabel(preview.resolutionFactor()));
    // The error is optional: without one the line is hidden and its text emptied, so an old
    // message does not stay behind.
    const auto& error = playback_.players().errorText();
    errorLine_->setVisible(error.has_value());
    errorLine_->setText(error.value_or(QString()));
    viewport_->update();
}

}  // namespace kavro
