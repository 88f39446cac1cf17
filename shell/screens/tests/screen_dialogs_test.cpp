/*
 * Opens the text prompt and the quit question on a bare parent widget, works them as a user would,
 * and checks what reaches the callback. The dialogs return at once and answer later, so each test
 * keeps the returned pointer, finds the fields or buttons through it and then triggers the answer.
 * The parameterised cases cover the trimming of entries; the other tests cover cancelling, numeric
 * input and dismissal.
 */
#include "shell/screens/screen_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kavro {
namespace {

QPushButton* buttonOf(QDialog* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

struct PromptCase {
    const char* name;
    QString typed;
    // True presses Return in the field, false clicks the "Enregistrer" button; both ways must
    // follow the same rules.
    bool confirmWithEnter;
    std::optional<QString> expected;  // none: the prompt stays open without answering
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

class TextPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(TextPrompt, AnswersTheTrimmedEntryOrNone) {
    QWidget parent;
    parent.show();
    // The outer optional tells whether the callback ran, the inner one what it was given. A
    // cancelled prompt therefore differs from one that has not answered yet.
    std::optional<std::optional<QString>> answer;
    QDialog* dialog =
        askTextInput(&parent, "Nouveau projet", [&](std::optional<QString> text) { answer = text; });
    auto* field = dialog->findChild<QLineEdit*>("promptField");
    field->setText(GetParam().typed);
    if (GetParam().confirmWithEnter)
        QTest::keyClick(field, Qt::Key_Return);
    else
        buttonOf(dialog, "Enregistrer")->click();
    // For "   " or an empty entry the callback must not run at all, and the dialog stays open for
    // another try.
    if (!GetParam().expected) {
        EXPECT_FALSE(answer.has_value());
        EXPECT_TRUE(dialog->isVisible());
        return;
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, TextPrompt,
                         ::testing::Values(PromptCase{"SpacesAround", "  Montage  ", false,
                                                      QString("Montage")},
                                           PromptCase{"Enter", "Clip", true, QString("Clip")},
                                           PromptCase{"Blank", "   ", false, std::nullopt},
                                           PromptCase{"Empty", "", true, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextPromptDialog, CancelAnswersNoneAndTheInitialTextIsSelected) {
    QWidget parent;
    std::optional<std::optional<QString>> answer;
    QDialog* dialog = askTextInput(&parent, "Renommer", [&](std::optional<QString> text) { answer = text; },
                                   {.initialText = "Plan large"});
    auto* field = dialog->findChild<QLineEdit*>("promptField");
    // With the old name selected, the first key typed replaces it.
    EXPECT_EQ(field->selectedText(), "Plan large");
    EXPECT_EQ(field->maxLength(), 80);
    buttonOf(dialog, "Annuler")->click();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
}

// Numeric entry takes what people type for a decimal number or a percentage, and nothing else.
TEST(TextPromptDialog, NumericEntryTakesDecimalsAndPercentSigns) {
    QWidget parent;
    QDialog* dialog = askTextInput(&parent, "Vitesse du clip", [](std::optional<QString>) {},
                                   {.initialText = "100", .numeric = true});
    auto* field = dialog->findChild<QLineEdit*>("promptField");
    field->clear();
    // Only the x is dropped. The result "50,5 %." is not a number, which shows that typing is
    // filtered by character and not by the value as a whole.
    QTest::keyClicks(field, "50,5 %x.");
    EXPECT_EQ(field->text(), "50,5 %.");
}

TEST(ConfirmQuitUnsynced, DismissingCountsAsStaying) {
    QWidget parent;
    std::optional<bool> answer;
    QDialog* dialog = confirmQuitUnsynced(&parent, "Hors ligne", [&](bool quit) { answer = quit; });
    // QDialog also calls reject() when Escape is pressed, so this covers leaving without choosing
    // a button.
    dialog->reject();
    EXPECT_EQ(answer, false);
}

}  // namespace
}  // namespace kavro
