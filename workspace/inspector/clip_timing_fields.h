#pragma once

#include <QWidget>

#include "workspace/inspector/clip_change.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavro {

// The clip's position and source in and out points in seconds, applied together with "Appliquer la
// découpe" or Enter. A text clip has no source: its in field is inert and its out field is its
// length ("Durée (s)"). The inspector makes a fresh one whenever the clip's timing changes.
class ClipTimingFields : public QWidget {
    Q_OBJECT
public:
    ClipTimingFields(const TimelineClip& clip, bool editable, ClipChangeCallback onChange,
                     QWidget* parent = nullptr);

    // "time-<id>-<atMs>-<startMs>-<endMs>": a new key, new fields.
    static QString keyFor(const TimelineClip& clip);

    void applyTimingFields();

    QLineEdit& positionField() const { return *position_; }
    QLineEdit& inField() const { return *in_; }
    QLineEdit& outField() const { return *out_; }
    QPushButton& applyButton() const { return *apply_; }
    // The error line's text, empty when none is shown.
    QString errorText() const;

private:
    QLineEdit* addField(QGridLayout& grid, int column, const QString& label, std::int64_t ms);

    TimelineClip clip_;
    ClipChangeCallback onChange_;
    QLineEdit* position_ = nullptr;
    QLineEdit* in_ = nullptr;
    QLineEdit* out_ = nullptr;
    QLabel* error_;
    QPushButton* apply_;
};

}  // namespace kavro
