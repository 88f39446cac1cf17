// Runs beside a stand-in engine library (fake_engine.c) that answers what each test asks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "document/tests/document_builders.h"
#include "media/engine/engine_calls.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

using testing::refusalOf;

// The stand-in's own controls, reached through the same loaded library as the binding's calls.
class FakeEngine {
public:
    FakeEngine() : library_(QDir(QCoreApplication::applicationDirPath()).filePath(kEngineLibraryFileName)) {
        if (!library_.load()) throw std::runtime_error(library_.errorString().toStdString());
    }
    // Both answers stay in force until the next call, so a test sets them before it calls the
    // binding.
    void answer(std::int64_t duration, std::int32_t commit) {
        call<void (*)(std::int64_t, std::int32_t)>("fake_engine_answer")(duration, commit);
    }
    int durationCalls() { return call<std::int32_t (*)()>("fake_engine_duration_calls")(); }
    int lastCount() { return call<std::int32_t (*)()>("fake_engine_last_count")(); }
    std::int64_t lastSpan(int field, int index) {
        return call<std::int64_t (*)(std::int32_t, std::int32_t)>("fake_engine_last_span")(field, index);
    }
    // Copied into a std::string at once, since the pointer leads to a static buffer that the next
    // commit overwrites.
    std::string lastSource() { return call<const char* (*)()>("fake_engine_last_source")(); }
    std::string lastDestination() { return call<const char* (*)()>("fake_engine_last_destination")(); }

private:
    template <typename F>
    F call(const char* name) {
        return reinterpret_cast<F>(library_.resolve(name));
    }
    QLibrary library_;
};

class EngineBinding : public ::testing::Test {
protected:
    FakeEngine fake_;
    EngineLibrary engine_;
};

TEST_F(EngineBinding, HandsTheClipSpansInDocumentOrder) {
    fake_.answer(9000, 1);
    const TimelineDocument document = test::simpleParts().build();
    EXPECT_EQ(multitrackDurationOf(document), 9000);
    EXPECT_EQ(fake_.lastCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const TimelineClip& clip = document.clips()[i];
        EXPECT_EQ(fake_.lastSpan(0, i), clip.atMs);
        EXPECT_EQ(fake_.lastSpan(1, i), clip.startMs);
        EXPECT_EQ(fake_.lastSpan(2, i), clip.endMs);
    }
}

TEST_F(EngineBinding, AnEmptyMontageSendsCountZeroWithOneElementArrays) {
    fake_.answer(0, 1);
    EXPECT_EQ(nativeMultitrackDuration(engine_, {}), 0);
    EXPECT_EQ(fake_.lastCount(), 0);
    // Reads starts[0], the zero put there although there is no clip.
    EXPECT_EQ(fake_.lastSpan(0, 0), 0);
}

TEST_F(EngineBinding, MoreThan500ClipsAreRefusedWithoutCallingTheEngine) {
    fake_.answer(500'000, 1);
    // 500 is still accepted, and the engine is asked: the limit is inclusive.
    EXPECT_EQ(nativeMultitrackDuration(engine_, std::vector<EngineClipSpan>(500, {0, 0, 1000})), 500'000);
    // The counter has no reset, so the test compares its value before and after.
    const int calls = fake_.durationCalls();
    EXPECT_EQ(refusalOf([&] {
                  nativeMultitrackDuration(engine_, std::vector<EngineClipSpan>(501, {0, 0, 1000}));
              }),
              "Trop de clips.");
    EXPECT_EQ(fake_.durationCalls(), calls);
}

TEST_F(EngineBinding, EachEngineAnswerBecomesItsMessage) {
    fake_.answer(-1, 0);
    EXPECT_EQ(refusalOf([&] {
                  nativeMultitrackDuration(engine_, {{0, 0, 1000}});
              }),
              "Timeline multipiste native invalide.");
    EXPECT_EQ(refusalOf([&] { commitExportFile(engine_, "/tmp/a.mp4", "/tmp/b.mp4"); }),
              "Destination déjà utilisée ou inaccessible.");
    // 2 is not 1 either, so it is refused as well; a check for non-zero would let it through.
    fake_.answer(0, 2);
    EXPECT_EQ(refusalOf([&] { commitExportFile(engine_, "/tmp/a.mp4", "/tmp/b.mp4"); }),
              "Destination déjà utilisée ou inaccessible.");
    fake_.answer(0, 1);
    EXPECT_NO_THROW(commitExportFile(engine_, "/tmp/a.mp4", "/tmp/b.mp4"));
}

TEST_F(EngineBinding, TheMontageLengthMustMatchTheDocument) {
    const TimelineDocument document = test::simpleParts().build();
    fake_.answer(timelineDuration(document), 1);
    EXPECT_NO_THROW(requireEngineAgreesOnLength(document));
    // One millisecond too many is enough: the comparison allows no tolerance.
    fake_.answer(timelineDuration(document) + 1, 1);
    EXPECT_EQ(refusalOf([&] { requireEngineAgreesOnLength(document); }), "Timeline invalide.");
    // The negative answer throws inside nativeMultitrackDuration, before the lengths are compared,
    // so its own message comes out.
    fake_.answer(-1, 1);
    EXPECT_EQ(refusalOf([&] { requireEngineAgreesOnLength(document); }),
              "Timeline multipiste native invalide.");
}

TEST_F(EngineBinding, PathsGoOverAsUtf8) {
    fake_.answer(0, 1);
    // Accented letters take two bytes in UTF-8, so a Latin-1 conversion would fail the comparison.
    commitExportFile(engine_, QString::fromUtf8("/tmp/été/montage.mp4"),
                     QString::fromUtf8("/home/zoë/Vidéos/fin.mp4"));
    EXPECT_EQ(fake_.lastSource(), "/tmp/été/montage.mp4");
    EXPECT_EQ(fake_.lastDestination(), "/home/zoë/Vidéos/fin.mp4");
}

TEST(EngineLibraryLoading, AMissingLibraryOrExportIsAnEngineFailureNotAMessage) {
    QTemporaryDir emptyFolder;
    EngineLibrary elsewhere(emptyFolder.path());
    // Even with no clips the export is looked up, so the load is tried and fails.
    EXPECT_THROW(nativeMultitrackDuration(elsewhere, {}), EngineUnavailable);
    EngineLibrary engine;
    // Here the library loads, and it is the lookup of the name that fails.
    EXPECT_THROW(engine.function<void (*)()>("kavro_no_such_export"), EngineUnavailable);
}

TEST(EngineLibraryLoading, NeverFollowsTheSystemSearchPath) {
    // A folder of its own that holds no engine must not find the copy beside this executable through
    // LD_LIBRARY_PATH or the loader's search.
    QTemporaryDir emptyFolder;
    qputenv("LD_LIBRARY_PATH", QCoreApplication::applicationDirPath().toUtf8());
    EngineLibrary elsewhere(emptyFolder.path());
    EXPECT_THROW(elsewhere.function<void (*)()>("kavro_commit_export"), EngineUnavailable);
}

}  // namespace
}  // namespace kavro
