/*
 * Pins down how paths map to kinds and the order of the extension lists.
 */
#include "media/probe/media_extensions.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

TEST(MediaExtensions, KindsByExtension) {
    // Only the text after the last dot counts, so the archive is looked up as "gz". A folder's dot
    // is ignored, and a trailing dot leaves an empty extension that matches no list.
    const std::pair<const char*, std::optional<ClipKind>> cases[] = {
        {"/m/CLIP.MP4", ClipKind::video},    {"/m/a.webm", ClipKind::video},
        {"/m/a.m4a", ClipKind::audio},       {"/m/a.OPUS", ClipKind::audio},
        {"/m/a.jpeg", ClipKind::image},      {"/m/a.Bmp", ClipKind::image},
        {"/m/archive.tar.gz", std::nullopt}, {"/m/noextension", std::nullopt},
        {"/m/dir.mp4/file", std::nullopt},   {"/m/trailing.", std::nullopt},
    };
    for (const auto& [path, kind] : cases) {
        EXPECT_EQ(mediaKindForExtension(mediaExtensionOf(path)), kind) << path;
    }
}

TEST(MediaExtensions, AcceptedListKeepsItsOrder) {
    // 5 video, 7 audio and 5 image entries; index 5 is therefore the first audio one.
    EXPECT_EQ(acceptedMediaExtensions().size(), 17);
    EXPECT_EQ(acceptedMediaExtensions().first(), "mp4");
    EXPECT_EQ(acceptedMediaExtensions().at(5), "mp3");
    EXPECT_EQ(acceptedMediaExtensions().last(), "bmp");
    // Text has no list of its own and falls back to video.
    EXPECT_EQ(extensionsForKind(ClipKind::text), videoExtensions());
    EXPECT_EQ(extensionsForKind(ClipKind::audio), audioExtensions());
}

}  // namespace
}  // namespace kavro
