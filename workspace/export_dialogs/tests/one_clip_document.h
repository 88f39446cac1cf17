#pragma once

#include "workspace/editor/tests/editor_test_rig.h"

namespace kavro::test {

// One second of the two-second media "m1" at the start of the montage.
inline TimelineDocument oneClipDocument() {
    DocumentParts parts;
    parts.assets = {asset("m1", 2000)};
    parts.clips = {clip("c1", "m1", 0, 1000)};
    return parts.build();
}

}  // namespace kavro::test
