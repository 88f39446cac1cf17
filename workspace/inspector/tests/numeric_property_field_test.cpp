/*
 * Drives a number field, a slider paired with a text box, with mouse events and submitted texts,
 * and records what reaches its `onChange` callback. During a drag the shown value and the box
 * follow the thumb, but the callback waits for the release. Submitted text is clamped and reported
 * at once. The rig only records reports and never hands them back as new settings, so the field
 * keeps the caller's value until a test calls `updateSettings`.
 */
#include "workspace/inspector/numeric_property_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "workspace/inspector/field_slider.h"
#include "workspace/inspector/tests/slider_gestures.h"

namespace kavro {
namespace {

using test::sendSliderMouse;

// The callback captures `this`, so a rig must stay where it was built. `reported` comes before
// `field`, so it exists before the field is constructed and outlives it.
struct FieldRig {
    std::vector<double> reported;
    NumericPropertyField field;

    explicit FieldRig(double value, double minimum = 0, double maximum = 1, bool enabled = true)
        : field(settings(value, minimum, maximum, enabled)) {
        field.resize(300, NumericPropertyField::kRowHeight);
        field.show();
    }
    NumericFieldSettings settings(double value, double minimum = 0, double maximum = 1, bool enabled = true) {
        return {.label = "Volume",
                .value = value,
                .minimum = minimum,
                .maximum = maximum,
                .enabled = enabled,
                .onChange = [this](double v) { reported.push_back(v); }};
    }
    // Emits the signal by hand, so a submit needs no keyboard focus and reaches the field's
    // handler even when the box is disabled.
    void submit(const QString& text) {
        field.textBox().setText(text);
        emit field.textBox().editingFinished();
    }
};

TEST(NumericPropertyField, ADragReportsOnceAtItsEnd) {
    FieldRig rig(0.2);
    FieldSlider& slider = rig.field.slider();
    sendSliderMouse(slider, QEvent::MouseButtonPress, 0.2);
    EXPECT_TRUE(rig.field.isDragging());
    // Whole steps divided by ten avoid the error that repeatedly adding 0.1 would build up.
    for (int step = 3; step <= 8; ++step) sendSliderMouse(slider, QEvent::MouseMove, step / 10.0);
    EXPECT_TRUE(rig.reported.empty());
    EXPECT_NEAR(rig.field.shownValue(), 0.8, 1e-3);
    EXPECT_EQ(rig.field.textBox().text(), "0.80");  // the box follows the thumb
    sendSliderMouse(slider, QEvent::MouseButtonRelease, 0.8);
    ASSERT_EQ(rig.reported.size(), 1u);
    EXPECT_NEAR(rig.reported[0], 0.8, 1e-3);
    EXPECT_FALSE(rig.field.isDragging());
}

TEST(NumericPropertyField, TheCallersUpdateShowsUnlessADragRuns) {
    FieldRig rig(0.5);
    EXPECT_EQ(rig.field.textBox().text(), "0.50");
    rig.field.updateSettings(rig.settings(0.25));  // an undo restored an older value
    EXPECT_EQ(rig.field.shownValue(), 0.25);
    EXPECT_EQ(rig.field.textBox().text(), "0.25");
    FieldSlider& slider = rig.field.slider();
    sendSliderMouse(slider, QEvent::MouseButtonPress, 0.9);
    // The caller's 0.1 arrives in mid-drag and must not pull the thumb from 0.9; the release then
    // reports the dragged value.
    rig.field.updateSettings(rig.settings(0.1));
    EXPECT_NEAR(rig.field.shownValue(), 0.9, 1e-3);
    EXPECT_NEAR(slider.realValue(), 0.9, 1e-3);
    sendSliderMouse(slider, QEvent::MouseButtonRelease, 0.9);
    EXPECT_TRUE(rig.reported.size() == 1u && std::abs(rig.reported[0] - 0.9) < 1e-3);
}

TEST(NumericPropertyField, SubmittedTextsReportTheirClampedNumberOnly) {
    FieldRig rig(1, 0, 2);
    // The value stays 1 throughout, so "rien" puts "1.00" back, and submitting that same text
    // reports nothing.
    for (const char* text : {"1,25", "2,5", "-3", "rien", "1.00"}) rig.submit(text);
    EXPECT_EQ(rig.reported, (std::vector<double>{1.25, 2.0, 0.0}));
    EXPECT_EQ(rig.field.textBox().text(), "1.00");  // an unreadable text goes back to the shown value
}

TEST(NumericPropertyField, ADisabledFieldReportsNothing) {
    FieldRig rig(0.5, 0, 1, false);
    EXPECT_FALSE(rig.field.slider().isEnabled());
    EXPECT_FALSE(rig.field.textBox().isEnabled());
    FieldSlider& slider = rig.field.slider();
    sendSliderMouse(slider, QEvent::MouseButtonPress, 0.1);
    sendSliderMouse(slider, QEvent::MouseButtonRelease, 0.1);
    rig.submit("0,75");
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_TRUE(rig.reported.empty());
}

TEST(NumericPropertyField, BoundsThatMeetLeaveTheSliderASliver) {
    FieldRig rig(5, 5, 5);
    // The 9 is clamped to 5 and reported although the field already holds 5; the slider must rest
    // on 5 and not inside its sliver.
    rig.submit("9");
    EXPECT_EQ(rig.reported, std::vector<double>{5.0});
    EXPECT_EQ(rig.field.slider().realValue(), 5.0);
}

}  // namespace
}  // namespace kavro
