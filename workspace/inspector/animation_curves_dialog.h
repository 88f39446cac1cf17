#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

#include "document/timeline_clip.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace kavro {

class AnimationCurveCanvasWidget;
class EditorController;

// "Courbes d’animation": one channel of the selected clip as a curve. Points are added by
// double-click or at the playhead, dragged, given an ease and deleted, each one edit through the
// gate; the dialog follows the editor and always shows the clip selected at that moment.
class AnimationCurvesDialog : public QDialog {
    Q_OBJECT
public:
    explicit AnimationCurvesDialog(EditorController& editor, QWidget* parent = nullptr);

    const std::string& channel() const { return channel_; }
    const std::optional<std::int64_t>& selectedMs() const { return selectedMs_; }
    AnimationCurveCanvasWidget& canvas() const { return *canvas_; }
    QComboBox& channelList() const { return *channels_; }
    QPushButton& addAtPlayheadButton() const { return *addAtPlayhead_; }
    QComboBox& easeList() const { return *ease_; }
    QToolButton& deleteButton() const { return *delete_; }
    QLabel& summary() const { return *summary_; }

    void rebuild();

private:
    friend AnimationCurvesDialog* openAnimationCurvesDialog(EditorController& editor, QWidget* window);
    void add(const Keyframe& point);
    void move(std::int64_t oldMs, const Keyframe& point);
    bool editable() const;

    EditorController& editor_;
    std::string channel_ = "opacity";
    std::optional<std::int64_t> selectedMs_;
    QStackedLayout* pages_;
    QLabel* noClip_;
    QWidget* content_;
    QComboBox* channels_;
    QLabel* summary_;
    AnimationCurveCanvasWidget* canvas_;
    QLabel* axis_;
    QPushButton* addAtPlayhead_;
    QLabel* selectedText_;
    QComboBox* ease_;
    QToolButton* delete_;
};

// Opens the dialog over `window`, 800 px wide and min(0.65 × the window's height, 430) px high; it
// is deleted when closed.
AnimationCurvesDialog* openAnimationCurvesDialog(EditorController& editor, QWidget* window);

}  // namespace kavro
