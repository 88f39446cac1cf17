/*
 * Checks the default transition kept by TransitionPreferences, the parser for its stored form and
 * the source that keeps it in a file. The stored value is asked for when the object is built and
 * arrives later through a callback, where it applies unless the user has chosen by then. A choice
 * is also handed to the source, and its save reports through a future. The fake source holds back
 * the load answer and records the saves.
 */
#include "workspace/editor/transition_preferences.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <mutex>

#include "document/format_error.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

// Keeps only the callback of the latest load, so one source can serve several owners in turn. The
// mutex lets save run on another thread; the tests read saved after waiting for the last save.
class HeldSource final : public TransitionPreferencesSource {
public:
    void load(std::function<void(std::optional<TransitionDefault>)> loaded) override {
        pending = std::move(loaded);
    }
    bool save(const TransitionDefault& preference) override {
        const std::lock_guard lock(mutex);
        saved.push_back(preference);
        return preference.kind != failingKind;
    }
    std::function<void(std::optional<TransitionDefault>)> pending;
    std::mutex mutex;
    std::vector<TransitionDefault> saved;
    QString failingKind;
};

TEST(TransitionPreferences, TheStoredDefaultAppliesUnlessTheUserChoseFirst) {
    auto source = std::make_shared<HeldSource>();
    TransitionPreferences loaded(source);
    source->pending(TransitionDefault{"dip", 800});
    EXPECT_EQ(loaded.kind(), QStringLiteral("dip"));
    EXPECT_EQ(loaded.durationMs(), 800);

    TransitionPreferences chosen(source);
    testing::await(chosen.setDefaultTransition({"slide", 300}));
    source->pending(TransitionDefault{"dip", 800});
    EXPECT_EQ(chosen.kind(), QStringLiteral("slide"));
    ASSERT_EQ(source->saved.size(), 1u);
    EXPECT_EQ(source->saved[0], (TransitionDefault{"slide", 300}));

    auto late = std::make_unique<TransitionPreferences>(source);
    late.reset();
    // pending still holds the callback of the destroyed object, so it must not reach into that
    // object when called.
    source->pending(TransitionDefault{"dip", 800});  // answers a disposed owner without harm
}

TEST(ParseTransitionPreferences, AcceptsOnlyKnownKindsAndIntegerDurationsInRange) {
    // The duration must be written as a whole number from 34 to 5000: 500.0 fails although its
    // value is whole. The order of the keys does not matter.
    struct Case {
        const char* json;
        std::optional<TransitionDefault> expected;
    } cases[] = {
        {R"({"kind":"dip","durationMs":34})", TransitionDefault{"dip", 34}},
        {R"({"kind":"slide","durationMs":5000})", TransitionDefault{"slide", 5000}},
        {R"({"kind":"dissolve","durationMs":33})", std::nullopt},
        {R"({"kind":"dissolve","durationMs":5001})", std::nullopt},
        {R"({"kind":"dissolve","durationMs":500.5})", std::nullopt},
        {R"({"kind":"dissolve","durationMs":500.0})", std::nullopt},
        {R"({"kind":"wipe","durationMs":500})", std::nullopt},
        {R"({"durationMs":500,"kind":"dip"})", TransitionDefault{"dip", 500}},
        {R"({"kind":"none","durationMs":500})", std::nullopt},
        {R"({"kind":"dip","durationMs":"500"})", std::nullopt},
        {R"(["dip",500])", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseTransitionPreferences(c.json), c.expected) << c.json;
    // Padded with blanks to exactly 1024 bytes it is read; one byte more and it is not.
    QByteArray padded = R"({"kind":"dip","durationMs":500})";
    padded += QByteArray(1024 - padded.size(), ' ');
    EXPECT_EQ(parseTransitionPreferences(padded), (TransitionDefault{"dip", 500}));
    EXPECT_FALSE(parseTransitionPreferences(padded + ' '));
}

TEST(TransitionPreferences, RefusesDefaultsOutsideThePresetsAndTheDurationBounds) {
    TransitionPreferences preferences(nullptr);
    for (const TransitionDefault& bad :
         {TransitionDefault{"wipe", 500}, TransitionDefault{"dip", 33}, TransitionDefault{"dip", 5001}}) {
        // The check comes before any change, so after three refusals the built-in default is still
        // in place and does not count as the user's choice.
        EXPECT_THROW(preferences.setDefaultTransition(bad), FormatError) << bad.kind.toStdString();
    }
    EXPECT_EQ(preferences.kind(), QStringLiteral("dissolve"));
    EXPECT_EQ(preferences.durationMs(), 500);
    EXPECT_FALSE(preferences.isSetByUser());
}

// Saves run one after another in the order of the choices, whatever the outcome of the one before.
TEST(TransitionPreferences, SavesInOrderAndReportsEachOutcome) {
    auto source = std::make_shared<HeldSource>();
    source->failingKind = "dip";
    TransitionPreferences preferences(source);
    std::vector<QFuture<bool>> saves;
    for (qint64 ms = 100; ms <= 1000; ms += 100)
        saves.push_back(preferences.setDefaultTransition({ms == 500 ? "dip" : "slide", ms}));
    // Waiting for the last save is enough, since it cannot start before the nine others are done.
    testing::await(saves.back());
    ASSERT_EQ(source->saved.size(), 10u);
    for (std::size_t i = 0; i < saves.size(); ++i) {
        EXPECT_EQ(source->saved[i].durationMs, static_cast<qint64>(100 * (i + 1)));
        // Index 4 is the choice of 500 ms, the one with the failing kind; the five after it are
        // still saved.
        EXPECT_EQ(saves[i].result(), i != 4) << i;
    }
    EXPECT_EQ(preferences.durationMs(), 1000);
}

TEST(FileTransitionPreferencesSource, SavesAndLoadsTheFile) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QTemporaryDir folder;
    // Neither of the two folders exists yet, so save has to create them.
    const QString nested = folder.filePath("support/kavro");
    auto source = makeFileTransitionPreferencesSource(nested);
    ASSERT_TRUE(source->save({"dip", 700}));
    QFile file(nested + "/transition-preferences.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(R"({"kind":"dip","durationMs":700})"));

    std::optional<TransitionDefault> loaded;
    bool answered = false;
    source->load([&](std::optional<TransitionDefault> value) {
        loaded = value;
        answered = true;
    });
    // load returns before it answers; the loop below also keeps the locals captured by reference
    // alive until the callback has run.
    EXPECT_FALSE(answered);
    while (!answered) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(loaded, (TransitionDefault{"dip", 700}));

    QTemporaryDir blocked;
    QFile(blocked.filePath("file")).open(QIODevice::WriteOnly);
    // A plain file stands where a folder is needed, so the folder cannot be made and save reports
    // false.
    EXPECT_FALSE(makeFileTransitionPreferencesSource(blocked.filePath("file/inside"))->save({"dip", 700}));
}

}  // namespace
}  // namespace kavro
