/*
 * Runs whole exports of short montages built from generated media, then inspects the file that
 * comes out or the message of the refusal. The fixture gives each test its own media folder,
 * output folder and job, so what one test leaves cannot reach another. The progress callback
 * doubles as a hook: tests use it to cancel, or to put a file in the way, at a chosen point of the
 * export. Nearly every test ends by listing the output folder, because the working folder is made
 * there and must be gone on success and failure alike.
 */
#include "media/export_job/export_job.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/tests/document_builders.h"
#include "media/export_job/tests/export_media.h"
#include "media/testing/generated_media.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_files.h"

namespace kavro {
namespace {

using namespace kavro::test;
using kavro::testing::await;
using kavro::testing::refusalOf;

// At 25 frames per second a frame lasts 40 ms, which gives the frame counts expected below: 50 for
// 2 s, 75 for 3 s.
const ExportSettings kSmall{1280, 720, 25, true};

class ExportJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The job's steps run on the event loop of the calling thread, so an application object
        // has to exist before the first export.
        kavro::testing::ensureTestApplication<QCoreApplication>();
        ASSERT_TRUE(media_.isValid() && output_.isValid());
        paths_["withsound"] = kavro::testing::makeVideoWithSound(media_.path(), "withsound.mp4", 3.0);
        paths_["silent"] = kavro::testing::makeVideoWithoutSound(media_.path(), "silent.mp4", 3.0);
        paths_["still"] = kavro::testing::makeStillImage(media_.path(), "still.png");
    }

    // Declares all three assets whichever clips are used; their ids are the keys of `paths_`,
    // which is how the job finds the files.
    static TimelineDocument documentOf(std::vector<TimelineClip> clips) {
        DocumentParts parts;
        parts.assets = {asset("withsound", 3000), asset("silent", 3000),
                        asset("still", 216'000'000, ClipKind::image)};
        parts.clips = std::move(clips);
        return parts.build();
    }

    // Two cuts: 1.2 s of one video, 0.8 s of the other.
    static TimelineDocument cutsOnly() {
        TimelineClip second = clip("c2", "silent", 1200, 800);
        // Takes the source from 1.0 s to 1.8 s: 800 ms, the same as the clip's length in the
        // montage, and not from the start of the file.
        second.startMs = 1000;
        second.endMs = 1800;
        return documentOf({clip("c1", "withsound", 0, 1200), second});
    }

    // A graded clip dissolving into a masked one, a title over both, a gap, then a still.
    static TimelineDocument withEffects() {
        TimelineClip first = clip("c1", "withsound", 0, 1200);
        first.grade.saturation = 0.4;
        first.grade.contrast = 0.2;
        // Starts at 900 ms while the first clip ends at 1200 ms: the overlap of 300 ms is exactly
        // the length of the dissolve. The clip ends at 1900 ms, and the still begins at 2400 ms.
        TimelineClip second = clip("c2", "silent", 900, 1000);
        second.transition = {"dissolve", 300};
        second.mask.kind = "ellipse";
        TimelineClip title = textClip("t1", 200, 1000, "Bonjour");
        title.trackId = "v2";
        title.fontSize = 72;
        TimelineClip still = clip("i1", "still", 2400, 600, "v1", ClipKind::image);
        return documentOf({first, second, title, still});
    }

    QString destination(const QString& name = "film.mp4") const {
        return QDir(output_.path()).absoluteFilePath(name);
    }

    // Whatever is in the output folder besides `kept`.
    QStringList leftovers(const QStringList& kept = {}) const {
        // Hidden is needed to see the working folder, whose name starts with a dot, and System to
        // see dangling links.
        QStringList entries =
            QDir(output_.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // A kept name that is absent goes unnoticed here, so tests check the kept files
        // themselves.
        for (const QString& name : kept) entries.removeAll(name);
        return entries;
    }

    QTemporaryDir media_;
    QTemporaryDir output_;
    QMap<QString, QString> paths_;
    // Declared last and so destroyed first: a running export is cancelled before the temporary
    // folders are removed.
    ExportJob job_;
};

TEST_F(ExportJobTest, CutsOnlyBecomeAnMp4OfTheMontagesLengthAndFrames) {
    std::vector<double> progress;
    const QString exported = await(job_.exportTimeline(
        cutsOnly(), paths_, destination(), [&](double value) { progress.push_back(value); }, kSmall));
    EXPECT_EQ(exported, destination());
    const ExportedFile file = inspectExportedFile(destination());
    // The margin is the 150 ms that the job's own duration check allows.
    EXPECT_NEAR(file.durationSeconds, 2.0, 0.15);
    // There is a sound stream for the whole length although the second clip's source has none.
    EXPECT_EQ(file.streams, (QStringList{"video h264", "audio aac"}));
    EXPECT_EQ(file.videoSize, "1280x720");
    EXPECT_EQ(file.frameRate, "25/1");
    EXPECT_EQ(file.frameCount, 50);
    EXPECT_EQ(file.audioLayout, "48000 2");
    EXPECT_NEAR(file.soundSeconds, file.pictureSeconds, 1.0 / kSmall.fps);  // sound as long as picture
    EXPECT_TRUE(file.decodesCleanly);
    EXPECT_EQ(leftovers({"film.mp4"}), QStringList{});
    ASSERT_FALSE(progress.empty());
    // The last value must be exactly 1.0; values in between are only held to the range, not to an
    // order.
    EXPECT_EQ(progress.back(), 1.0);
    for (const double value : progress) EXPECT_TRUE(value >= 0.0 && value <= 1.0) << value;
}

TEST_F(ExportJobTest, EffectsTextAndAGapRenderToTheFullLength) {
    // The empty callback shows that progress reporting is optional.
    await(job_.exportTimeline(withEffects(), paths_, destination(), {}, kSmall));
    const ExportedFile file = inspectExportedFile(destination());
    EXPECT_NEAR(file.durationSeconds, 3.0, 0.15);
    // The dissolve starts at 900 ms, which is 22.5 frames, yet the total must still come to 3 s ×
    // 25 = 75 frames.
    EXPECT_EQ(file.frameCount, 75);
    EXPECT_EQ(file.streams, (QStringList{"video h264", "audio aac"}));
    EXPECT_NEAR(file.soundSeconds, file.pictureSeconds, 1.0 / kSmall.fps);
    EXPECT_TRUE(file.decodesCleanly);
    // The gap between 1.9 s and 2.4 s is black; the clips around it are not.
    EXPECT_LT(meanGreyAt(destination(), 2.15), 20.0);
    // 1.0 s lies inside the dissolve and under the title, 2.7 s in the middle of the still.
    EXPECT_GT(meanGreyAt(destination(), 1.0), 40.0);
    EXPECT_GT(meanGreyAt(destination(), 2.7), 40.0);
    EXPECT_EQ(leftovers({"film.mp4"}), QStringList{});
}

TEST_F(ExportJobTest, ExistingDestinationIsRefusedAndKept) {
    ASSERT_TRUE(kavro::testing::writeFileBytes(destination(), "mine"));
    // The link's target does not exist, so only the symlink test in isPathTaken() can refuse this
    // name.
    ASSERT_TRUE(QFile::link(destination("nowhere.mp4"), destination("dangling.mp4")));
    for (const QString& name : {QStringLiteral("film.mp4"), QStringLiteral("dangling.mp4")}) {
        EXPECT_EQ(refusalOf(job_.exportTimeline(cutsOnly(), paths_, destination(name), {}, kSmall)),
                  "Ce fichier existe déjà. Choisissez un nouveau nom.")
            << name.toStdString();
    }
    EXPECT_EQ(kavro::testing::readFileBytes(destination()), "mine");
    // Nothing may have been written through the link either.
    EXPECT_FALSE(QFileInfo::exists(destination("nowhere.mp4")));
    EXPECT_EQ(leftovers({"film.mp4", "dangling.mp4"}), QStringList{});
}

// A file that appears at the destination while the export runs is not replaced either.
TEST_F(ExportJobTest, DestinationTakenDuringTheExportIsNeverReplaced) {
    // The file is written at the first progress value of 0.95 or more, long after isPathTaken()
    // has found the name free. The refusal therefore has to come from the final move, which is why
    // its message differs from the one for a destination taken beforehand.
    bool written = false;
    const auto claim = [&](double value) {
        if (value >= 0.95 && !written)
            written = kavro::testing::writeFileBytes(destination(), "arrived first");
    };
    EXPECT_EQ(refusalOf(job_.exportTimeline(cutsOnly(), paths_, destination(), claim, kSmall)),
              "Destination déjà utilisée ou inaccessible.");
    EXPECT_EQ(kavro::testing::readFileBytes(destination()), "arrived first");
    EXPECT_EQ(leftovers({"film.mp4"}), QStringList{});
}

TEST_F(ExportJobTest, CancelDuringASectionLeavesNothing) {
    // Cancels from inside the progress callback, so cancel() is called while one of the job's own
    // steps is on the stack.
    const auto cancelAtOnce = [&](double) { job_.cancel(); };
    EXPECT_EQ(refusalOf(job_.exportTimeline(withEffects(), paths_, destination(), cancelAtOnce, kSmall)),
              "Export annulé.");
    EXPECT_EQ(leftovers(), QStringList{});
}

// Cuts alone render in one run; the effects' sections are joined.
TEST_F(ExportJobTest, CancelDuringTheJoinLeavesNothing) {
    bool sectionsDone = false;
    bool cancelledInJoin = false;
    // The flag is set after the test, so the value that reaches 0.95 does not cancel; the next one
    // below 1.0 does. With 0.95 and then 0.96, the cancel falls on 0.96.
    const auto cancelInJoin = [&](double value) {
        if (sectionsDone && value < 1.0) {
            cancelledInJoin = true;
            job_.cancel();
        }
        if (value >= 0.95) sectionsDone = true;
    };
    EXPECT_EQ(refusalOf(job_.exportTimeline(withEffects(), paths_, destination(), cancelInJoin, kSmall)),
              "Export annulé.");
    // Proves that the cancel came from this late point of the export and not from some other
    // failure.
    EXPECT_TRUE(cancelledInJoin);
    EXPECT_EQ(leftovers(), QStringList{});
}

TEST_F(ExportJobTest, ACancelledJobExportsAgainWhenRestarted) {
    // Raises the cancelled flag with no export running; exportTimeline() has to clear it, or this
    // export would fail as cancelled.
    job_.cancel();
    await(job_.exportTimeline(cutsOnly(), paths_, destination(), {}, kSmall));
    EXPECT_TRUE(QFileInfo(destination()).isFile());
}

TEST_F(ExportJobTest, RefusalsBeforeAnyRender) {
    // Each variant spoils only the entry of the silent clip, so the other media stay valid and the
    // refusal can be traced to one cause.
    QMap<QString, QString> missing = paths_;
    missing.remove("silent");
    QMap<QString, QString> vanished = paths_;
    vanished["silent"] = QDir(media_.path()).absoluteFilePath("gone.mp4");
    QMap<QString, QString> relative = paths_;
    relative["silent"] = "silent.mp4";
    QMap<QString, QString> unreadable = paths_;
    unreadable["silent"] = kavro::testing::makeCorruptFile(media_.path());
    // The first two rows are refused by exportTimeline() itself, before any future is chained. The
    // rows with bad paths or media fail later, inside the attempt, so for them the leftovers check
    // matters most.
    const struct {
        const char* name;
        TimelineDocument document;
        QMap<QString, QString> paths;
        ExportSettings settings;
        std::string refusal;
    } cases[] = {
        {"no clip", documentOf({}), paths_, kSmall, "Ajoutez un clip au montage."},
        {"odd size", cutsOnly(), paths_, ExportSettings{1000, 720, 25, true}, "Réglages d’export invalides."},
        {"path missing", cutsOnly(), missing, kSmall, "Reliez les médias manquants avant l’export."},
        {"file gone", cutsOnly(), vanished, kSmall, "Reliez les médias manquants avant l’export."},
        {"relative path", cutsOnly(), relative, kSmall, "Reliez les médias manquants avant l’export."},
        {"unreadable media", cutsOnly(), unreadable, kSmall, "Analyse du média impossible."},
    };
    // All rows use the same job, so a refusal must also leave it fit for the next export.
    for (const auto& c : cases) {
        EXPECT_EQ(refusalOf(job_.exportTimeline(c.document, c.paths, destination(), {}, c.settings)),
                  c.refusal)
            << c.name;
        EXPECT_EQ(leftovers(), QStringList{}) << c.name;
    }
}

}  // namespace
}  // namespace kavro
