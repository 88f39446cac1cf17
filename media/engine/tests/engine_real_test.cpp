// Runs beside a copy of the real engine library.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "document/tests/document_builders.h"
#include "media/engine/engine_calls.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_files.h"

namespace kavro {
namespace {

using testing::refusalOf;

TEST(RealEngine, AgreesWithTheDocumentOnItsLength) {
    const TimelineDocument document = test::simpleParts().build();
    EXPECT_EQ(multitrackDurationOf(document), timelineDuration(document));
    EXPECT_NO_THROW(requireEngineAgreesOnLength(document));
    // An empty document: the engine answers 0 for a count of 0.
    EXPECT_EQ(multitrackDurationOf(test::DocumentParts{}.build()), 0);
}

TEST(RealEngine, EveryDurationAnswerBecomesItsMessage) {
    EngineLibrary engine;
    // The first clip ends at 0 + 1000 - 0 = 1000 and the second at 500 + 100 - 0 = 600; the answer
    // is the larger end, not the last clip's or the sum.
    EXPECT_EQ(nativeMultitrackDuration(engine, {{0, 0, 1000}, {500, 0, 100}}), 1000);
    // 500 clips on the same span overlap fully, so the length stays 1000.
    EXPECT_EQ(nativeMultitrackDuration(engine, std::vector<EngineClipSpan>(500, {0, 0, 1000})), 1000);
    // 216'000'000 ms is 60 hours, the longest length the engine accepts.
    EXPECT_EQ(nativeMultitrackDuration(engine, {{0, 0, 216'000'000}}), 216'000'000);
    EXPECT_EQ(refusalOf([&] {
                  nativeMultitrackDuration(engine, std::vector<EngineClipSpan>(501, {0, 0, 1000}));
              }),
              "Trop de clips.");
    // In turn: an empty span, an end one millisecond past 60 hours (1 + 216'000'000), a negative
    // position and a negative source start.
    for (const EngineClipSpan& invalid : {EngineClipSpan{0, 1000, 1000}, EngineClipSpan{1, 0, 216'000'000},
                                          EngineClipSpan{-1, 0, 10}, EngineClipSpan{0, -1, 10}}) {
        EXPECT_EQ(refusalOf([&] { nativeMultitrackDuration(engine, {invalid}); }),
                  "Timeline multipiste native invalide.");
    }
}

TEST(RealEngine, CommitsOnceAndNeverReplaces) {
    QTemporaryDir folder;
    const QString source = folder.filePath("result.mp4");
    const QString destination = folder.filePath("Montage final é.mp4");
    ASSERT_TRUE(testing::writeFileBytes(source, "first"));
    EngineLibrary engine;
    commitExportFile(engine, source, destination);
    // The source is gone after the commit: it was moved, not copied.
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(testing::readFileBytes(destination), "first");

    ASSERT_TRUE(testing::writeFileBytes(source, "second"));
    EXPECT_EQ(refusalOf([&] { commitExportFile(engine, source, destination); }),
              "Destination déjà utilisée ou inaccessible.");
    // A refused commit leaves both files as they were, so the result is not lost.
    EXPECT_EQ(testing::readFileBytes(source), "second");
    EXPECT_EQ(testing::readFileBytes(destination), "first");
    // An empty destination gets the same refusal.
    EXPECT_EQ(refusalOf([&] { commitExportFile(engine, source, ""); }),
              "Destination déjà utilisée ou inaccessible.");
    EXPECT_EQ(testing::readFileBytes(source), "second");
}

}  // namespace
}  // namespace kavro
