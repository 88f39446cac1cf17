#include "shell/screens/clip_speed_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace kavro {
namespace {

struct SpeedAnswer {
    const char* typed;
    std::optional<double> percent;
};

class ClipSpeedAnswer : public ::testing::TestWithParam<SpeedAnswer> {};

// What people type for a speed: blanks, a percent sign, a decimal comma; the range holds both ends.
TEST_P(ClipSpeedAnswer, ReadsThePercentageOrNothingOutsideTheRange) {
    EXPECT_EQ(readClipSpeedPercent(QString::fromUtf8(GetParam().typed)), GetParam().percent)
        << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(Answers, ClipSpeedAnswer,
                         ::testing::Values(SpeedAnswer{"50", 50.0}, SpeedAnswer{"50 %", 50.0},
                                           SpeedAnswer{"50,5", 50.5}, SpeedAnswer{" 200 % ", 200.0},
                                           SpeedAnswer{"25", 25.0}, SpeedAnswer{"400", 400.0},
                                           SpeedAnswer{"100", 100.0}, SpeedAnswer{"24", std::nullopt},
                                           SpeedAnswer{"401", std::nullopt},
                                           SpeedAnswer{"vite", std::nullopt}, SpeedAnswer{"%", std::nullopt},
                                           SpeedAnswer{"inf", std::nullopt},
                                           SpeedAnswer{"nan", std::nullopt}));

// The wait during the render has no way out for the user: no button, Escape does nothing.
TEST(SpeedProgressDialog, CannotBeDismissedByTheUser) {
    QWidget screen;
    screen.show();
    QDialog* dialog = showSpeedProgressDialog(&screen);
    EXPECT_EQ(dialog->windowTitle(), "Préparation du clip");
    EXPECT_TRUE(dialog->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->findChildren<QAbstractButton*>().isEmpty());
}

}  // namespace
}  // namespace kavro
