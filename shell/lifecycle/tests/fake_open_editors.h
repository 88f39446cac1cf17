/*
 * Stands in for the open editors in lifecycle tests: the test sets the editor and the protection
 * states, and plays the user by calling answer.
 */
#pragma once

#include <optional>
#include <stdexcept>

#include "shell/lifecycle/open_editors.h"

namespace kavro::testing {

// One editor whose close check waits until the test answers for the user.
class FakeEditor : public EditorCloseCheck {
public:
    void checkEditorCanClose(std::function<void(bool)> answer) override {
        // Counted before the throw, so failing checks are included.
        ++checks;
        if (throws) throw std::runtime_error("editor gone");
        pending = std::move(answer);
    }
    // Empties pending before calling it, so a new check started by the answer can store its
    // callback. Call it only while a check waits: an empty std::function throws.
    void answer(bool canClose) { std::exchange(pending, nullptr)(canClose); }

    int checks = 0;
    bool throws = false;
    std::function<void(bool)> pending;
};

class FakeOpenEditors : public OpenEditors {
public:
    EditorCloseCheck* mostRecentEditor() override { return editor; }
    QList<EditorProtectionState> protectionStates() const override { return states; }

    // Not owned; the test keeps the editor alive while a check can reach it.
    EditorCloseCheck* editor = nullptr;
    QList<EditorProtectionState> states;
};

}  // namespace kavro::testing
