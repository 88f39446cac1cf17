#include "workspace/editor/transition_preferences.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace kavro {
namespace {

class HeldSource final : public TransitionPreferencesSource {
public:
    void load(std::function<void(std::optional<TransitionDefault>)> loaded) override {
        pending = std::move(loaded);
    }
    void save(const TransitionDefault& preference) override { saved.push_back(preference); }
    std::function<void(std::optional<TransitionDefault>)> pending;
    std::vector<TransitionDefault> saved;
};

TEST(TransitionPreferences, TheStoredDefaultAppliesUnlessTheUserChoseFirst) {
    auto source = std::make_shared<HeldSource>();
    TransitionPreferences loaded(source);
    source->pending(TransitionDefault{"dip", 800});
    EXPECT_EQ(loaded.kind(), QStringLiteral("dip"));
    EXPECT_EQ(loaded.durationMs(), 800);

    TransitionPreferences chosen(source);
    chosen.setDefaultTransition({"slide", 300});
    source->pending(TransitionDefault{"dip", 800});
    EXPECT_EQ(chosen.kind(), QStringLiteral("slide"));
    ASSERT_EQ(source->saved.size(), 1u);
    EXPECT_EQ(source->saved[0], (TransitionDefault{"slide", 300}));

    auto late = std::make_unique<TransitionPreferences>(source);
    late.reset();
    source->pending(TransitionDefault{"dip", 800});  // answers a disposed owner without harm
}

TEST(ParseTransitionPreferences, AcceptsOnlyKnownKindsAndIntegerDurationsInRange) {
    struct Case {
        const char* json;
        std::optional<TransitionDefault> expected;
    } cases[] = {
        {R"({"kind":"dip","durationMs":34})", TransitionDefault{"dip", 34}},
        {R"({"kind":"slide","durationMs":5000})", TransitionDefault{"slide", 5000}},
        {R"({"kind":"dissolve","durationMs":33})", std::nullopt},
        {R"({"kind":"dissolve","durationMs":5001})", std::nullopt},
        {R"({"kind":"dissolve","durationMs":500.5})", std::nullopt},
        {R"({"kind":"none","durationMs":500})", std::nullopt},
        {R"({"kind":"dip","durationMs":"500"})", std::nullopt},
        {R"(["dip",500])", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseTransitionPreferences(c.json), c.expected) << c.json;
    QByteArray padded = R"({"kind":"dip","durationMs":500,"pad":")";
    padded += QByteArray(1024, 'x') + "\"}";
    EXPECT_FALSE(parseTransitionPreferences(padded));
}

TEST(FileTransitionPreferencesSource, SavesAndLoadsTheFile) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QTemporaryDir folder;
    auto source = makeFileTransitionPreferencesSource(folder.path());
    source->save({"dip", 700});
    std::optional<TransitionDefault> loaded;
    bool answered = false;
    source->load([&](std::optional<TransitionDefault> value) {
        loaded = value;
        answered = true;
    });
    EXPECT_FALSE(answered);
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered);
    EXPECT_EQ(loaded, (TransitionDefault{"dip", 700}));
}

}  // namespace
}  // namespace kavro
