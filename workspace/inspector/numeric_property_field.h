#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace kavro {

class FieldSlider;
class TwoLineLabel;

// What the caller gives a numeric property field each time it builds it.
struct NumericFieldSettings {
    QString label;
    double value = 0;
    double minimum = 0;
    double maximum = 1;
    bool enabled = true;
    std::function<void(double)> onChange;
    QList<QColor> trackGradient{};  // drawn left to right under the slider
    QString tooltip{};              // the label when empty
};

// The one control of every numeric setting: a label, a slider and a text box taking a decimal
// comma. It reports a value only when a slider drag ends or a typed value is submitted, so one
// gesture makes one edit; while a drag runs, the caller's updates leave the thumb alone.
class NumericPropertyField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 34;

    explicit NumericPropertyField(NumericFieldSettings settings, QWidget* parent = nullptr);

    // The caller's rebuild: new bounds, flags and callback; the given value shows unless a drag runs.
    void updateSettings(NumericFieldSettings settings);

    double shownValue() const { return shown_; }
    bool isDragging() const { return dragging_; }
    const NumericFieldSettings& settings() const { return settings_; }
    FieldSlider& slider() const { return *slider_; }
    QLineEdit& textBox() const { return *textBox_; }

private:
    void applySettings();
    void showValue(double value);
    void report(double value) const;
    void submitText();

    NumericFieldSettings settings_;
    double shown_ = 0;
    bool dragging_ = false;
    TwoLineLabel* label_;
    FieldSlider* slider_;
    QLineEdit* textBox_;
};

}  // namespace kavro
