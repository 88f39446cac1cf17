/*
 * Keeps a slider and a text box on one number and hands finished changes to the caller's onChange.
 * Slider movement goes through valueChanged into shown_ and the text, and dragging_ holds the
 * report back until release. Typed text goes through submitText, while values from the caller
 * arrive through applySettings and showValue.
 */
#include "workspace/inspector/numeric_property_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <algorithm>

#include "workspace/inspector/field_slider.h"
#include "workspace/inspector/inspector_style.h"
#include "workspace/inspector/numeric_field_rules.h"
#include "workspace/inspector/two_line_label.h"
#include "workspace/timeline/decimal_text.h"

namespace kavro {
namespace {

constexpr int kLabelWidth = 74;
constexpr int kTextBoxWidth = 42;

QString twoDecimals(double value) { return QString::fromStdString(fixedDecimals(value, 2)); }

}  // namespace

// shown_ reads settings_ and not the parameter, which has been moved from by then; this relies on
// settings_ being declared before shown_.
NumericPropertyField::NumericPropertyField(NumericFieldSettings settings, QWidget* parent)
    : QWidget(parent),
      settings_(std::move(settings)),
      shown_(settings_.value),
      label_(new TwoLineLabel),
      slider_(new FieldSlider),
      textBox_(new QLineEdit) {
    setFixedHeight(kRowHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    label_->setFixedWidth(kLabelWidth);
    label_->setFont(inspectorFont(10));
    label_->setMaximumHeight(kRowHeight);
    textBox_->setFixedWidth(kTextBoxWidth);
    textBox_->setFont(inspectorFont(10));
    textBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    textBox_->setFrame(false);
    textBox_->setStyleSheet("border: none; border-radius: 0; padding: 0; background: transparent;");
    // This is a hint for on-screen keyboards and filters nothing, so submitText still has to cope
    // with text that is no number.
    textBox_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row->addWidget(label_);
    row->addWidget(slider_, 1);
    row->addWidget(textBox_);

    connect(slider_, &QSlider::sliderPressed, this, [this] { dragging_ = true; });
    connect(slider_, &QSlider::valueChanged, this, [this] {
        shown_ = slider_->realValue();
        textBox_->setText(twoDecimals(shown_));
        if (!dragging_) report(shown_);  // a key press on the slider is a gesture of its own
    });
    // dragging_ is cleared before the report, so an updateSettings call made in answer to it can
    // show the caller's value again.
    connect(slider_, &QSlider::sliderReleased, this, [this] {
        dragging_ = false;
        report(slider_->realValue());
    });
    // Qt emits editingFinished on Return and also when the box loses focus, so submitText runs
    // even when nothing was typed.
    connect(textBox_, &QLineEdit::editingFinished, this, [this] { submitText(); });
    applySettings();
}

void NumericPropertyField::updateSettings(NumericFieldSettings settings) {
    settings_ = std::move(settings);
    applySettings();
}

void NumericPropertyField::applySettings() {
    label_->setFullText(settings_.label);
    setToolTip(settings_.tooltip.isEmpty() ? settings_.label : settings_.tooltip);
    // The range goes in before the value, so that showValue places the thumb against the new
    // bounds.
    const SliderRange range = sliderRangeFor(settings_.minimum, settings_.maximum);
    slider_->setRealRange(range.minimum, range.maximum);
    slider_->setTrackGradient(settings_.trackGradient);
    slider_->setEnabled(settings_.enabled);
    textBox_->setEnabled(settings_.enabled);
    if (!dragging_) showValue(settings_.value);
}

void NumericPropertyField::showValue(double value) {
    shown_ = value;
    slider_->setRealValue(value);
    textBox_->setText(twoDecimals(value));
}

// A disabled field reports nothing, nor does one built with empty settings, which has no callback
// yet.
void NumericPropertyField::report(double value) const {
    if (settings_.enabled && settings_.onChange) settings_.onChange(value);
}

// The comparison is made on the displayed text: a value of 0.456 shows as 0.46, and merely leaving
// the box must not report 0.46 as a change. In a field bounded by 12 and 240, typing 300 reports
// 240.
void NumericPropertyField::submitText() {
    const QString text = textBox_->text();
    if (text == twoDecimals(shown_)) return;  // left without a change: no edit
    const std::optional<double> value =
        submittedFieldValue(text.toStdString(), settings_.minimum, settings_.maximum);
    // Unreadable text is replaced by the last shown value and reports nothing.
    if (!value) {
        textBox_->setText(twoDecimals(shown_));
        return;
    }
    report(*value);
}

}  // namespace kavro
