/*
 * Checks how a translated job becomes a draft, how the draft's review state and languages decide
 * between translating and dubbing, and how the dialog shows and saves it. The job JSON is built
 * here and fed straight to the review state, so no job runs on the server; requests matter just
 * for saving, where the server does not know the job's id.
 */
#include "speech/voice/translation_review.h"

#include <gtest/gtest.h>

#include "document/format_error.h"
#include "speech/voice/tests/testing/run_async.h"
#include "speech/voice/tests/testing/voice_test_server.h"

namespace kavro {
namespace {

using testing::runAsync;

Json translatedJob(const std::string& id, Json translation) {
    return {
        {"id", id}, {"status", "translated"}, {"error", nullptr}, {"result", {{"translation", translation}}}};
}

// The second unit's end is the integer 3 while the other times are floating-point, and its source
// holds tags, so that number formatting and literal text can both be checked.
const Json kTranslation{
    {"source_language", "fr"},
    {"target_language", "en"},
    {"revision", "rev-1"},
    {"reviewed", false},
    {"warnings", {"Nom propre conservé.", "Pause longue."}},
    {"units",
     {{{"id", "u1"}, {"start", 0.0}, {"end", 1.25}, {"source", "Salut"}, {"text", "Hi"}},
      {{"id", "u2"}, {"start", 1.25}, {"end", 3}, {"source", "<b>Oui</b>"}, {"text", "Yes"}}}}};

class TranslationReviewTest : public ::testing::Test {
protected:
    testing::VoiceTestServer server;
    // The review is built on this client, and the client needs the server's address, so the three
    // are declared in that order.
    VoiceServiceClient client{
        {server.address(), [] { return QString(testing::kGoodToken); }, testing::kWorkspace}};
    TranslationReviewState review{client};
};

TEST_F(TranslationReviewTest, ReadsADraftOnlyFromATranslatedJob) {
    // Another status is a plain false, with no draft and no exception.
    EXPECT_FALSE(review.readTranslationDraft({{"status", "succeeded"}}));
    EXPECT_FALSE(review.draft());
    try {
        // A translated job without a translation in its result is an error, not a false.
        review.readTranslationDraft({{"id", "x"}, {"status", "translated"}, {"result", {{"text", "t"}}}});
        FAIL();
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Brouillon de traduction absent. Vérifiez le traitement existant.");
    }
    EXPECT_TRUE(review.readTranslationDraft(translatedJob("job-1", kTranslation)));
    EXPECT_EQ(review.draft()->jobId, "job-1");
    EXPECT_EQ(review.draftRevision(), "rev-1");
    EXPECT_FALSE(review.isReviewed());
}

TEST_F(TranslationReviewTest, TheActionFollowsTheReviewAndTheLanguages) {
    EXPECT_EQ(review.reviewAction("fr", "en"), "translate");
    review.readTranslationDraft(translatedJob("job-1", kTranslation));
    try {
        review.reviewAction("fr", "en");
        FAIL();
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Relisez et validez la traduction avant de générer la voix.");
    }
    Json reviewed = kTranslation;
    reviewed["reviewed"] = true;
    // Reading the same job again replaces the stored draft, here with its reviewed flag set.
    review.readTranslationDraft(translatedJob("job-1", reviewed));
    EXPECT_EQ(review.reviewAction("fr", "en"), "dub");
    EXPECT_EQ(review.reviewAction("en", "fr"), "translate");  // other languages drop the draft
    EXPECT_FALSE(review.draft());
}

TEST_F(TranslationReviewTest, TheDialogShowsUnitsAsGivenAndTheWarnings) {
    review.readTranslationDraft(translatedJob("job-1", kTranslation));
    TranslationReviewDialogState dialog(review);
    ASSERT_EQ(dialog.units().size(), 2u);
    EXPECT_EQ(dialog.units()[0].heading, "1 · 0.0 → 1.25 s");
    EXPECT_EQ(dialog.units()[1].heading, "2 · 1.25 → 3 s");
    EXPECT_EQ(dialog.units()[1].source, "<b>Oui</b>");  // kept as text, never markup
    EXPECT_EQ(dialog.warnings(), "Nom propre conservé.\nPause longue.");
    EXPECT_EQ(dialog.confirmLabel(), "Valider la relecture");
}

TEST_F(TranslationReviewTest, SavingShowsTheServiceRefusalOrTheFallback) {
    review.readTranslationDraft(translatedJob("0123abcd-0123-4567-89ab-0123456789ab", kTranslation));
    TranslationReviewDialogState dialog(review);
    EXPECT_FALSE(runAsync(dialog.save()));
    EXPECT_EQ(dialog.errorLine(), "Import Tembrin introuvable.");
    EXPECT_FALSE(dialog.isSaving());

    // A port where no server is expected to listen makes the request fail without a reply, so the
    // dialog has no service text and shows its own.
    VoiceServiceClient offline{{QUrl("http://127.0.0.1:1"), [] { return QString("t"); }, "w"}};
    TranslationReviewState offlineReview{offline};
    offlineReview.readTranslationDraft(translatedJob("0123abcd-0123-4567-89ab-0123456789ab", kTranslation));
    TranslationReviewDialogState offlineDialog(offlineReview);
    EXPECT_FALSE(runAsync(offlineDialog.save()));
    EXPECT_EQ(offlineDialog.errorLine(), "La traduction n’a pas été enregistrée. Rechargez son état.");
}

}  // namespace
}  // namespace kavro
