// Runs beside a logging stand-in for the shipped ffmpeg (testing/fake_tool.sh) that runs the real one.
#include "media/cache/media_cache.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "media/cache/cache_key.h"
#include "media/testing/fake_tool_runs.h"
#include "media/testing/generated_media.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_files.h"

namespace kavro {
namespace {

using testing::refusalOf;

using testing::await;

// The cache reads only the duration and the kind; the other fields are fillers.
ProjectAsset item(std::int64_t durationMs, ClipKind kind = ClipKind::audio) {
    return ProjectAsset{"m1", "media", "", durationMs, kind};
}

// Gives each test its own media folder, cache folder and clock. cache_ is declared last because
// its initialiser calls cacheFolder(), which needs cacheRoot_ to exist already. Keeping the two
// folders apart lets a test list the cache folder and find nothing but cached files.
class MediaCacheTest : public ::testing::Test {
protected:
    // Child processes inherit the environment, which is how the log's path reaches the tool.
    void SetUp() override { qputenv("KAVRO_FAKE_TOOL_LOG", media_.filePath("runs.log").toUtf8()); }
    // The environment belongs to the whole process, so a delay left set would slow the tests that
    // follow.
    void TearDown() override {
        qunsetenv("KAVRO_FAKE_TOOL_LOG");
        qunsetenv("KAVRO_FAKE_TOOL_DELAY");
    }

    // A subfolder that does not exist yet, so the cache has to create it.
    QString cacheFolder() const { return cacheRoot_.filePath("kavro-media-v3"); }
    QString media() const { return media_.path(); }

    // ffmpeg starts so far, and the most that ran at once.
    int runs() const { return testing::startedRuns(runLog()); }
    int mostAtOnce() const { return testing::mostRunsAtOnce(runLog()); }
    QStringList runLog() const { return testing::fakeToolRuns(media_.filePath("runs.log")); }

    QTemporaryDir media_;
    QTemporaryDir cacheRoot_;
    static constexpr int kCores = 4;  // two decodes of each kind at once
    // Stands still unless a test moves it, so fingerprints do not expire by accident on a slow
    // machine.
    std::int64_t now_ = 0;
    MediaCache cache_{cacheFolder(), [this] { return now_; }, kCores};
};

// Covers the three ways to avoid a decode: joining one under way, reusing its outcome, and finding
// its file from another cache.
TEST_F(MediaCacheTest, ConcurrentRequestsForOneThumbnailRunFfmpegOnce) {
    const QString clip = testing::makeVideoWithSound(media(), "clip.mp4");
    auto first = cache_.thumbnailFileFor(clip, 1000, false);
    // Asked before the first is awaited, so it has to join the same entry.
    auto second = cache_.thumbnailFileFor(clip, 1000, false);
    const QString file = await(first);
    EXPECT_EQ(await(second), file);
    EXPECT_EQ(runs(), 1);
    EXPECT_TRUE(testing::readFileBytes(file).startsWith("\x89PNG"));
    EXPECT_EQ(QFileInfo(file).fileName(), mediaCacheKey(fileFingerprint(clip), 1000) + ".png");
    // In Qt's permission flags, 0x0070 is the group and 0x0007 the others; the owner's bits lie
    // above.
    EXPECT_EQ(QFileInfo(cacheFolder()).permissions() & 0x0077, 0) << "the cache folder is open to others";

    // Later requests, and a cache of the next session, are served without decoding.
    EXPECT_EQ(await(cache_.thumbnailFileFor(clip, 1000, false)), file);
    // Its maps start empty, so only the file on disk can spare the decode.
    MediaCache nextSession(cacheFolder());
    EXPECT_EQ(await(nextSession.thumbnailFileFor(clip, 1000, false)), file);
    EXPECT_EQ(runs(), 1);
    // Exactly one name also shows that no temporary file of the write stayed behind.
    EXPECT_EQ(QDir(cacheFolder()).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
}

// Times 0 and 5000 both become variant 0, hence one key and one run.
TEST_F(MediaCacheTest, StillImagesHaveOneThumbnailWhateverTheTime) {
    const QString still = testing::makeStillImage(media(), "still.png", 1280, 720);
    const QString file = await(cache_.thumbnailFileFor(still, 0, true));
    EXPECT_EQ(await(cache_.thumbnailFileFor(still, 5000, true)), file);
    EXPECT_EQ(runs(), 1);
}

TEST_F(MediaCacheTest, DecodesOfEachKindRunUpToHalfTheCoresAtOnce) {
    qputenv("KAVRO_FAKE_TOOL_DELAY", "0.5");  // long enough for the runs to overlap on a busy machine
    const QString clip = testing::makeVideoWithSound(media(), "clip.mp4");
    struct Case {
        int cores;
        int atOnce;
    };
    // Half the cores rounded down, with a floor of one: 1 core would give 0 and is raised to 1, 3
    // give 1, 7 give 3.
    for (const Case row : {Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{7, 3}}) {
        SCOPED_TRACE(::testing::Message() << row.cores << " cores");
        // A new folder for each row, or the files of the row before would be served without a run.
        QTemporaryDir folder;
        MediaCache cache(folder.path(), {}, row.cores);
        const int requests = 3 * row.atOnce;  // enough for the limit to be reached and to hold
        // The counts come from the log, so each measurement starts without one.
        QFile::remove(media_.filePath("runs.log"));
        std::vector<QFuture<QString>> thumbnails;
        // Different times give different keys. With atOnce 2, the 6 requests ask for 0 to 500 ms
        // and none can join another.
        for (int i = 0; i < requests; ++i) thumbnails.push_back(cache.thumbnailFileFor(clip, i * 100, false));
        for (auto& thumbnail : thumbnails) await(thumbnail);
        EXPECT_EQ(runs(), requests);
        EXPECT_EQ(mostAtOnce(), row.atOnce) << "thumbnails";

        std::vector<QString> tones;
        // Peaks have no time in their key, so each request needs a file of its own; the same tone
        // asked 6 times would be decoded once.
        for (int i = 0; i < requests; ++i)
            tones.push_back(testing::makeTone(media(), QString("tone%1-%2.wav").arg(row.cores).arg(i), 0.5));
        QFile::remove(media_.filePath("runs.log"));
        std::vector<QFuture<QList<double>>> waveforms;
        for (const QString& tone : tones) waveforms.push_back(cache.waveformPeaksFor(tone, item(500)));
        for (auto& waveform : waveforms) await(waveform);
        EXPECT_EQ(runs(), requests);
        EXPECT_EQ(mostAtOnce(), row.atOnce) << "waveforms";
    }
}

// Moves the clock by hand across the end of the 2000 ms during which a fingerprint is reused.
TEST_F(MediaCacheTest, AChangedFileGetsANewKeyOnceTheMemoExpires) {
    const QString clip = testing::makeVideoWithSound(media(), "clip.mp4", 1.0);
    const QString before = await(cache_.thumbnailFileFor(clip, 0, false));
    testing::makeVideoWithSound(media(), "clip.mp4", 2.0);  // replaced in place: new size and time
    // Read at 0, the fingerprint expires at 2000. At 1999 the old one still answers, although the
    // file has changed.
    now_ += 1999;
    EXPECT_EQ(await(cache_.thumbnailFileFor(clip, 0, false)), before);
    // Now 2001: the file is looked at again, and its new size and time give another key.
    now_ += 2;
    const QString after = await(cache_.thumbnailFileFor(clip, 0, false));
    EXPECT_NE(after, before);
    // One run for each version; the request at 1999 added none.
    EXPECT_EQ(runs(), 2);
}

TEST_F(MediaCacheTest, PeaksOfAKnownTone) {
    // A 440 Hz sine of amplitude 0.25 in both channels, so that no channel mix scales it.
    const QString tone = testing::makeMedia(
        media(), "tone.wav",
        {"-f", "lavfi", "-i", "aevalsrc=0.25*sin(2*PI*440*t)|0.25*sin(2*PI*440*t):s=48000:d=2"});
    // A bucket lasts 2000 / 512, about 3.9 ms, longer than the 2.3 ms period of 440 Hz, so each
    // one contains a crest. At 8 frames per ms the nearest frame is at most 9.9 degrees from it
    // and reads at least 0.246, within the tolerance.
    const QList<double> peaks = await(cache_.waveformPeaksFor(tone, item(2000)));
    ASSERT_EQ(peaks.size(), 512);
    for (int i = 0; i < 512; ++i) EXPECT_NEAR(peaks[i], 0.25, 0.005) << "bucket " << i;
}

TEST_F(MediaCacheTest, PeaksFollowTheSoundOverTime) {
    // Silent for the first second, then a sine of amplitude 0.5, in both channels.
    const QString path = testing::makeMedia(media(), "half.wav",
                                            {"-f", "lavfi", "-i",
                                             "aevalsrc=if(lt(t\\,1)\\,0\\,0.5*sin(2*PI*440*t))|if(lt(t\\,1)"
                                             "\\,0\\,0.5*sin(2*PI*440*t)):s=48000:d=2"});
    const QList<double> peaks = await(cache_.waveformPeaksFor(path, item(2000)));
    ASSERT_EQ(peaks.size(), 512);
    // The sound starts at 1000 ms, in bucket 1000 × 512 / 2000 = 256. Buckets 254 to 257, around
    // that edge, are not checked.
    for (int i = 0; i < 254; ++i) EXPECT_LT(peaks[i], 0.01) << "bucket " << i;
    for (int i = 258; i < 512; ++i) EXPECT_NEAR(peaks[i], 0.5, 0.01) << "bucket " << i;
}

// The second cache must return equal doubles, so writing them as JSON may not round them.
TEST_F(MediaCacheTest, PeaksAreStoredAndReadBack) {
    const QString tone = testing::makeTone(media(), "tone.wav", 1.0);
    const QList<double> peaks = await(cache_.waveformPeaksFor(tone, item(1000)));
    const QString file = QDir(cacheFolder()).filePath(mediaCacheKey(fileFingerprint(tone), -1000) + ".json");
    MediaCache nextSession(cacheFolder());
    EXPECT_EQ(await(nextSession.waveformPeaksFor(tone, item(1000))), peaks);
    // The count covers both caches: the second one read the file.
    EXPECT_EQ(runs(), 1);
    EXPECT_TRUE(QFileInfo(file).isFile());
}

TEST_F(MediaCacheTest, AVideoWithoutSoundHasNoPeaksStoredAsAnEmptyList) {
    const QString clip = testing::makeVideoWithoutSound(media());
    EXPECT_TRUE(await(cache_.waveformPeaksFor(clip, item(2000, ClipKind::video))).isEmpty());
    const QString file = QDir(cacheFolder()).filePath(mediaCacheKey(fileFingerprint(clip), -2000) + ".json");
    // Stored like other peaks, so the next session reads an empty list instead of decoding the
    // clip again.
    EXPECT_EQ(testing::readFileBytes(file), "[]");
}

// The three contents fail in different ways: an object instead of an array, an entry that is not a
// number, and JSON cut short.
TEST_F(MediaCacheTest, APeaksFileThatDoesNotReadIsRecomputed) {
    const QString tone = testing::makeTone(media(), "tone.wav", 1.0);
    const QString file = QDir(cacheFolder()).filePath(mediaCacheKey(fileFingerprint(tone), -1000) + ".json");
    // Nothing has been decoded yet, so the test makes the folder itself.
    QDir().mkpath(cacheFolder());
    for (const QByteArray& stored :
         {QByteArray(R"({"peaks":[1]})"), QByteArray(R"([0.5,"loud"])"), QByteArray("[0.1,")}) {
        ASSERT_TRUE(testing::writeFileBytes(file, stored));
        // A new cache for each content, because one that had answered would reply from memory and
        // never open the file.
        MediaCache fresh(cacheFolder());
        EXPECT_EQ(await(fresh.waveformPeaksFor(tone, item(1000))).size(), 512) << stored.toStdString();
        const QJsonDocument rewritten = QJsonDocument::fromJson(testing::readFileBytes(file));
        EXPECT_TRUE(rewritten.isArray() && rewritten.array().size() == 512) << "not overwritten";
    }
}

// The kind alone decides, so even a duration of 60 hours starts nothing.
TEST_F(MediaCacheTest, ImagesHaveNoPeaksAndNoDecode) {
    const QString still = testing::makeStillImage(media());
    EXPECT_TRUE(await(cache_.waveformPeaksFor(still, item(216'000'000, ClipKind::image))).isEmpty());
    EXPECT_EQ(runs(), 0);
}

TEST_F(MediaCacheTest, FailuresCarryTheirMessages) {
    const QString clip = testing::makeVideoWithSound(media(), "clip.mp4", 1.0);
    // A missing file fails while its fingerprint is taken, before a decode is queued.
    EXPECT_EQ(refusalOf(cache_.thumbnailFileFor(media_.filePath("gone.mp4"), 0, false)), "Média absent.");
    EXPECT_EQ(refusalOf(cache_.waveformPeaksFor(media_.filePath("gone.wav"), item(1000))), "Média absent.");
    // The time lies far past the end of a 1 s clip, so there is no frame to extract.
    EXPECT_EQ(refusalOf(cache_.thumbnailFileFor(clip, 60'000, false)), "Miniature indisponible.");
    EXPECT_EQ(refusalOf(cache_.thumbnailFileFor(testing::makeCorruptFile(media()), 0, false)),
              "Miniature indisponible.");
    // The folder is made only after a decode succeeds, so it may be absent; if present it must
    // hold no file.
    EXPECT_FALSE(QDir(cacheFolder()).exists() && !QDir(cacheFolder()).entryList(QDir::Files).isEmpty());
}

// With 4 cores, two decodes of each kind run at once. The third thumbnail and the third waveform
// are therefore still waiting when the cache closes, and they are the ones refused.
TEST_F(MediaCacheTest, ClosingRefusesWorkNotYetStarted) {
    // Keeps the first decodes busy while the later requests queue up.
    qputenv("KAVRO_FAKE_TOOL_DELAY", "0.2");
    const QString clip = testing::makeVideoWithSound(media(), "clip.mp4");
    auto first = cache_.thumbnailFileFor(clip, 0, false);
    auto second = cache_.thumbnailFileFor(clip, 500, false);
    auto queued = cache_.thumbnailFileFor(clip, 1000, false);
    auto queuedPeaks = cache_.waveformPeaksFor(clip, item(2000, ClipKind::video));
    auto secondPeaks = cache_.waveformPeaksFor(testing::makeTone(media(), "second.wav"), item(2000));
    auto waitingPeaks = cache_.waveformPeaksFor(testing::makeTone(media(), "waiting.wav"), item(2000));
    cache_.close();
    EXPECT_TRUE(cache_.isClosed());
    EXPECT_NO_THROW(await(first));
    EXPECT_NO_THROW(await(second));
    // Despite its name this one had started: waveforms have their own limiter, and it was the
    // first of them.
    EXPECT_NO_THROW(await(queuedPeaks));
    EXPECT_NO_THROW(await(secondPeaks));
    EXPECT_EQ(refusalOf(queued), "Analyse fermée.");
    EXPECT_EQ(refusalOf(waitingPeaks), "Analyse fermée.");
    // A request made after closing still gets a future; it fails because no file exists for that
    // time.
    EXPECT_EQ(refusalOf(cache_.thumbnailFileFor(clip, 1500, false)), "Analyse fermée.");
    // What is on disk is still served.
    EXPECT_EQ(await(cache_.thumbnailFileFor(clip, 0, false)), await(first));
}

}  // namespace
}  // namespace kavro
