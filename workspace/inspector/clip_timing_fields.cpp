/*
 * Shows a clip's three times as text in seconds and, on the button or Enter, parses them together
 * into one changed clip. Typed text has no effect until then. If the parsing fails, the error line
 * appears and the callback is not called. The clip copy is set at construction and not updated
 * afterwards, so these fields describe one state of the clip.
 */
#include "workspace/inspector/clip_timing_fields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "workspace/inspector/clip_timing_input.h"
#include "workspace/inspector/inspector_style.h"
#include "workspace/timeline/decimal_text.h"

namespace kavro {

ClipTimingFields::ClipTimingFields(const TimelineClip& clip, bool editable, ClipChangeCallback onChange,
                                   QWidget* parent)
    : QWidget(parent),
      clip_(clip),
      onChange_(std::move(onChange)),
      error_(new QLabel),
      apply_(new QPushButton) {
    const bool text = clip.kind == ClipKind::text;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    position_ = addField(*grid, 0, "Position (s)", clip.atMs);
    in_ = addField(*grid, 1, "Entrée (s)", clip.startMs);
    out_ = addField(*grid, 2, text ? "Durée (s)" : "Sortie (s)", clip.endMs);
    column->addLayout(grid);
    position_->setEnabled(editable);
    // A text clip's in value is still read on apply, so the disabled field passes the clip's own
    // start back along with the other two.
    in_->setEnabled(editable && !text);
    out_->setEnabled(editable);

    error_->setFont(inspectorFont(10));
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, kErrorTextColour);
    error_->setPalette(palette);
    error_->hide();
    column->addWidget(error_);
    apply_->setText("Appliquer la découpe");
    apply_->setEnabled(editable);
    column->addWidget(apply_);
    connect(apply_, &QPushButton::clicked, this, &ClipTimingFields::applyTimingFields);
}

// Holds the id and the times the fields show, so a change elsewhere in the clip, such as its text,
// leaves the key the same and typing in progress need not be lost.
QString ClipTimingFields::keyFor(const TimelineClip& clip) {
    return QString("time-%1-%2-%3-%4")
        .arg(QString::fromStdString(clip.id))
        .arg(clip.atMs)
        .arg(clip.startMs)
        .arg(clip.endMs);
}

QLineEdit* ClipTimingFields::addField(QGridLayout& grid, int column, const QString& label, std::int64_t ms) {
    auto* caption = new QLabel(label);
    caption->setFont(inspectorFont(10));
    // Three decimals are exactly one millisecond, so a stored time such as 1234 ms, 1.234 s, is
    // shown without loss.
    auto* field = new QLineEdit(QString::fromStdString(fixedDecimals(static_cast<double>(ms) / 1000.0, 3)));
    field->setFont(inspectorFont(11));
    field->setStyleSheet("padding: 4px 6px; border-radius: 6px;");
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(field, &QLineEdit::returnPressed, this, &ClipTimingFields::applyTimingFields);
    grid.addWidget(caption, 0, column);
    grid.addWidget(field, 1, column);
    return field;
}

// isHidden() tells whether the label itself was hidden, so the answer is right even while the
// surrounding window is not on show. The label keeps its old text after hide(), hence the test.
QString ClipTimingFields::errorText() const { return error_->isHidden() ? QString() : error_->text(); }

void ClipTimingFields::applyTimingFields() {
    // Enter in a field arrives here without passing through the button, so the button's enabled
    // flag also stands for the permission to edit.
    if (!apply_->isEnabled()) return;
    // Named strings, because TypedTiming holds only views and the text must outlive the call that
    // reads it.
    const std::string position = position_->text().toStdString();
    const std::string in = in_->text().toStdString();
    const std::string out = out_->text().toStdString();
    const std::optional<TimelineClip> timed = clipWithTypedTiming(clip_, {position, in, out});
    if (!timed) {
        error_->setText(kInvalidTimingMessage);
        error_->show();
        return;
    }
    error_->hide();
    if (onChange_) onChange_(*timed);  // may replace these fields with fresh ones: nothing after this
}

}  // namespace kavro
