/*
 * A scripted host for tests: a question records its arguments, then takes the front answer of its
 * own queue. An empty queue answers like a cancelled dialog, so a test queues only the answers it
 * needs, in the order of the calls.
 */
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>

#include "workspace/mediabin/media_bin_host.h"

namespace kavro::test {

// Answers the bin's questions from queues the test fills, and records what was asked and shown.
class FakeMediaBinHost final : public MediaBinHost {
public:
    void askTextInput(const QString& title, const QString& initial, TextAnswer answer) override {
        // The answer is delivered before this returns, so a test can check the outcome right after
        // the call.
        prompts.push_back({title, initial});
        answer(next(textAnswers));
    }
    bool confirmRemoveMedia(std::size_t clipCount) override {
        confirmations.push_back(clipCount);
        return next(confirmAnswers).value_or(false);
    }
    std::optional<QStringList> pickMediaFiles(const QStringList& extensions, bool several) override {
        pickerFilters.push_back(extensions);
        pickedSeveral.push_back(several);
        // The request is already recorded, and no queued answer is used up.
        if (pickerThrows) throw std::runtime_error("no file dialog");
        return next(pickerAnswers);
    }
    std::optional<QString> showPopupMenuAt(const std::vector<MediaMenuEntry>& entries, QPoint) override {
        menus.push_back(entries);
        // Runs before the answer is taken, so the hook can still queue one.
        if (whileMenuOpen) whileMenuOpen();
        return next(menuAnswers);
    }
    void showEditorSnackBar(const QString& message) override { snackBars << message; }

    std::deque<std::optional<QString>> textAnswers;
    std::deque<std::optional<bool>> confirmAnswers;
    std::deque<std::optional<QStringList>> pickerAnswers;
    std::deque<std::optional<QString>> menuAnswers;
    bool pickerThrows = false;
    // Runs while a menu is open, as events would in the menu's own event loop.
    std::function<void()> whileMenuOpen;

    std::vector<std::pair<QString, QString>> prompts;
    std::vector<std::size_t> confirmations;
    std::vector<QStringList> pickerFilters;
    // Entry i belongs to the same call as entry i of pickerFilters.
    std::vector<bool> pickedSeveral;
    std::vector<std::vector<MediaMenuEntry>> menus;
    QStringList snackBars;

private:
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>>& answers) {
        std::optional<T> answer;
        // A queued nullopt reads like an empty queue but uses up its turn.
        if (!answers.empty()) {
            answer.swap(answers.front());
            answers.pop_front();
        }
        return answer;
    }
};

}  // namespace kavro::test
