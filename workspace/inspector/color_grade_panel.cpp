/*
 * Builds a column with one numeric field per colour-grade row and a reset button, and sends each
 * change to the editor as a modified copy of the clip. The row table drives both the constructor
 * and refresh, so fields_[i] belongs to colorGradeRows()[i]. The constructor leaves the fields
 * blank and ends with refresh, which gives them labels, bounds, values and handlers.
 */
#include "workspace/inspector/color_grade_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "workspace/editor/editor_controller.h"
#include "workspace/inspector/color_grade_rows.h"
#include "workspace/inspector/inspector_style.h"
#include "workspace/inspector/numeric_property_field.h"

namespace kavro {
namespace {

const QList<QColor> kTemperatureGradient{{40, 123, 255}, {238, 238, 238}, {255, 85, 62}};

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ColorGradePanel::ColorGradePanel(EditorController& editor, const TimelineClip& clip, bool editable,
                                 QWidget* parent)
    : QWidget(parent), editor_(editor), clip_(clip), reset_(new QPushButton("Réinitialiser la couleur")) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(sectionHeading("COLORIMÉTRIE"));
    for (const ColorGradeRow& row : colorGradeRows()) {
        auto* field = new NumericPropertyField({});
        field->setObjectName(qText(row.key));
        fields_.push_back(field);
        column->addWidget(field);
    }
    reset_->setFlat(true);
    connect(reset_, &QPushButton::clicked, this, [this] { apply(ColorGrade{}); });
    column->addWidget(reset_, 0, Qt::AlignLeft);
    refresh(clip, editable);
}

// Leaves clip_ as it was: the panel takes in the edited grade only at the next refresh.
void ColorGradePanel::apply(const ColorGrade& grade) {
    editor_.applyThroughEditor(copyClipWith(clip_, {.grade = grade}));
}

void ColorGradePanel::refresh(const TimelineClip& clip, bool editable) {
    // Stored for the handlers too: they read clip_.grade when they fire, so changing one row keeps
    // the other five as last refreshed.
    clip_ = clip;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // A reference is enough for the handler to capture, because the table is a static that
        // lives until the program exits.
        const ColorGradeRow& row = colorGradeRows()[i];
        fields_[i]->updateSettings({
            .label = qText(row.label),
            .value = clip.grade.*row.field,
            .minimum = row.minimum,
            .maximum = row.maximum,
            .enabled = editable,
            .onChange = [this, &row](double value) { apply(gradeWithRow(clip_.grade, row, value)); },
            .trackGradient = row.key == "temperature" ? kTemperatureGradient : QList<QColor>{},
            .tooltip = qText(row.tooltip),
        });
    }
    reset_->setEnabled(editable);
}

}  // namespace kavro
