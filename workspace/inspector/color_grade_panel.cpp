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
    : QWidget(parent), reset_(new QPushButton("Réinitialiser la couleur")) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(sectionHeading("COLORIMÉTRIE"));
    for (const ColorGradeRow& row : colorGradeRows()) {
        auto* field = new NumericPropertyField({
            .label = qText(row.label),
            .value = clip.grade.*row.field,
            .minimum = row.minimum,
            .maximum = row.maximum,
            .enabled = editable,
            .onChange =
                [&editor, clip, &row](double value) {
                    editor.applyThroughEditor(
                        copyClipWith(clip, {.grade = gradeWithRow(clip.grade, row, value)}));
                },
            .trackGradient = row.key == "temperature" ? kTemperatureGradient : QList<QColor>{},
            .tooltip = qText(row.tooltip),
        });
        field->setObjectName(qText(row.key));
        fields_.push_back(field);
        column->addWidget(field);
    }
    reset_->setFlat(true);
    reset_->setEnabled(editable);
    connect(reset_, &QPushButton::clicked, this,
            [&editor, clip] { editor.applyThroughEditor(copyClipWith(clip, {.grade = ColorGrade{}})); });
    column->addWidget(reset_, 0, Qt::AlignLeft);
}

}  // namespace kavro
