/*
 * Probes media generated into a temporary folder and checks the resulting items, their kinds and
 * the refusal messages. Most tests run ffprobe for real, so they also depend on how it reports
 * each container; the path test expects its inputs to be turned down before that. Futures are
 * awaited for their value, or passed to refusalOf where the message matters.
 */
#include "media/probe/probe_media_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "document/uuid.h"
#include "media/testing/generated_media.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_files.h"

namespace kavro {
namespace {

using testing::refusalOf;

using testing::await;

class ProbeMediaFile : public ::testing::Test {
protected:
    QString folder() const { return folder_.path(); }
    QTemporaryDir folder_;
};

TEST_F(ProbeMediaFile, AVideoWithSoundIsAVideoItem) {
    const QString clip = testing::makeVideoWithSound(folder(), "clip.mp4", 2.0);
    const ProjectAsset item = await(probeMediaFile(clip, "Plage"));
    EXPECT_EQ(item.kind, ClipKind::video);
    // The slack allows for a container whose duration is not exactly the length asked for.
    EXPECT_NEAR(item.durationMs, 2000, 50);
    EXPECT_EQ(item.label, "Plage");
    EXPECT_EQ(item.folder, "");
    EXPECT_TRUE(isLowerCaseUuidV4(item.id)) << item.id;
    // Probing the same file again must give another id, so an id belongs to the item and not to
    // the file.
    EXPECT_NE(await(probeMediaFile(clip, "Plage")).id, item.id);
}

TEST_F(ProbeMediaFile, KindsOfGeneratedMedia) {
    const QString tone = testing::makeTone(folder(), "tone.wav", 1.5);
    const QString cover = testing::makeStillImage(folder(), "cover.png", 64, 64);
    // The song carries its cover as a video stream, so both kinds of stream are found and the .mp3
    // extension settles it. The .webm holds sound alone and is audio despite its extension being
    // in the video list.
    const std::pair<QString, ClipKind> cases[] = {
        {testing::makeVideoWithoutSound(folder(), "silent.mp4"), ClipKind::video},
        {tone, ClipKind::audio},
        {testing::makeMedia(folder(), "song.mp3",
                            {"-i", tone, "-i", cover, "-map", "0", "-map", "1", "-c:v", "mjpeg",
                             "-disposition:v", "attached_pic"}),
         ClipKind::audio},
        {testing::makeMedia(folder(), "voice.webm", {"-i", tone, "-c:a", "libopus"}), ClipKind::audio},
        // A film named like a song is taken at its word: the cover rule keeps it audio.
        {testing::makeVideoWithSound(folder(), "film.m4a"), ClipKind::audio},
        {testing::makeVideoWithSound(folder(), "film.mkv"), ClipKind::video},
    };
    for (const auto& [path, kind] : cases) {
        EXPECT_EQ(await(probeMediaFile(path, "x")).kind, kind) << path.toStdString();
    }
}

TEST_F(ProbeMediaFile, RefusalsCarryTheirMessages) {
    const QString picture = testing::makeStillImage(folder(), "picture.png");
    // probeMediaFile does not look at the content before running ffprobe, so this picture gets as
    // far as the duration check and fails there.
    QFile::copy(picture, folder_.filePath("picture-named.mp4"));
    EXPECT_EQ(refusalOf(probeMediaFile(testing::makeCorruptFile(folder()), "x")), "Média illisible.");
    EXPECT_EQ(refusalOf(probeMediaFile(folder_.filePath("missing.mp4"), "x")), "Média illisible.");
    EXPECT_EQ(refusalOf(probeMediaFile(folder_.filePath("picture-named.mp4"), "x")),
              "Durée non prise en charge.");
    const QString subtitles = folder_.filePath("words.srt");
    // Subtitles give the .mkv a valid duration but neither sound nor picture, which is what it
    // takes to get past the duration check and reach the last refusal.
    ASSERT_TRUE(testing::writeFileBytes(subtitles, "1\n00:00:00,000 --> 00:00:02,000\nBonjour\n\n"));
    EXPECT_EQ(refusalOf(probeMediaFile(testing::makeMedia(folder(), "words.mkv", {"-i", subtitles}), "x")),
              "Aucune piste audio ou vidéo.");
}

TEST_F(ProbeMediaFile, OnlyAbsoluteLocalPathsReachFfprobe) {
    const QString clip = testing::makeVideoWithSound(folder(), "clip.mp4");
    // Names the same existing file as clip, so the refusal is due to the form of the path and not
    // to a missing file.
    const QString relative = QDir::current().relativeFilePath(clip);
    for (const QString& path :
         {relative, QString("-i"), QString("concat:" + clip + "|" + clip), QString("file:" + clip),
          QString("http://127.0.0.1:9/clip.mp4"), QString("")}) {
        EXPECT_EQ(refusalOf(probeMediaFile(path, "x")), "Média illisible.") << path.toStdString();
    }
}

TEST_F(ProbeMediaFile, NamesThatLookLikeOptionsOrProtocolsAreJustFiles) {
    // Here the protocol and option look-alikes sit inside an absolute path, as a folder and a file
    // name. The leading slash makes it an ordinary file, so it must be probed.
    QDir(folder()).mkpath("http:");
    const QString tricky = testing::makeVideoWithSound(folder_.filePath("http:"), "-i concat:x|y.mp4");
    EXPECT_EQ(await(probeMediaFile(tricky, "x")).kind, ClipKind::video);
}

TEST_F(ProbeMediaFile, HasAudioStream) {
    EXPECT_TRUE(await(hasAudioStream(testing::makeVideoWithSound(folder()))));
    EXPECT_FALSE(await(hasAudioStream(testing::makeVideoWithoutSound(folder()))));
    // An unreadable file must fail instead of answering false, which would pass for a file without
    // sound.
    EXPECT_THROW(await(hasAudioStream(testing::makeCorruptFile(folder()))), FormatError);
}

}  // namespace
}  // namespace kavro
