#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/edit/edit_support.h"
#include "document/format_error.h"
#include "document/tests/document_builders.h"

namespace kavro::test {

// The message of the FormatError the edit raises, or "" when it raises none. The document given to
// an edit is immutable, so a refusal leaves it as it was by construction.
inline std::string refusalOf(const std::function<TimelineDocument()>& edit) {
    try {
        edit();
    } catch (const FormatError& error) {
        return error.what();
    }
    return "";
}

// True when the edit fails with anything but a FormatError: what the gate shows with its generic
// message.
inline bool failsAsFault(const std::function<TimelineDocument()>& edit) {
    try {
        edit();
    } catch (const FormatError&) {
        return false;
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

inline TimelineDocument withLockedTrack(const DocumentParts& parts, const std::string& trackId) {
    DocumentParts locked = parts;
    for (auto& track : locked.tracks) {
        if (track.id == trackId) track.locked = true;
    }
    return locked.build();
}

// Two media items (10 s of video, 20 s of sound) and nothing placed.
inline DocumentParts emptyParts() {
    DocumentParts parts;
    parts.assets = {asset("m1", 10000), asset("s1", 20000, ClipKind::audio),
                    asset("i1", 216'000'000, ClipKind::image)};
    return parts;
}

}  // namespace kavro::test
