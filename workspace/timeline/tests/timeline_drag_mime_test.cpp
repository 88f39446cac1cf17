/*
 * Writes a drag item into Qt mime data and reads it back, then feeds hand-written JSON to the same
 * reader. The first test shows that writer and reader agree; the second sets the reader's limits,
 * and there a refusal is an empty optional.
 */
#include "workspace/timeline/timeline_drag_mime.h"

#include <gtest/gtest.h>

#include "document/time_limits.h"

namespace kavro {
namespace {

// Bypasses writeDragItem and stores the raw bytes under the drag type, so a test can hand the
// reader text that the writer would not produce.
std::optional<TimelineDragItem> decode(const QByteArray& json) {
    QMimeData data;
    data.setData(kTimelineDragItemMime, json);
    return dragItemFromMime(data);
}

TEST(TimelineDragMime, AnItemComesBackAsItWasWritten) {
    const TimelineDragItem written{ClipKind::audio, "c1", "s-voice", 4000, "Voix off", 1500};
    QMimeData data;
    writeDragItem(data, written);
    EXPECT_EQ(dragItemFromMime(data), written);
}

// Drops may come from another program: times past the document's limit are refused before any
// conversion to an integer, so no value can overflow.
TEST(TimelineDragMime, RefusesMalformedKindsAndTimesOutsideTheLimit) {
    // The pair sits on both sides of the boundary: the limit itself is accepted and one
    // millisecond more is refused, so the comparison must stay inclusive.
    const std::string limit = std::to_string(kMaxTimelineMs);
    const std::string pastLimit = std::to_string(kMaxTimelineMs + 1);
    const struct {
        const char* what;
        std::string json;
        bool accepted;
    } cases[] = {
        {"the limit itself", R"({"kind":"video","lengthMs":)" + limit + R"(,"grabOffsetMs":0})", true},
        {"a length past the limit", R"({"kind":"video","lengthMs":)" + pastLimit + R"(,"grabOffsetMs":0})",
         false},
        {"a huge length", R"({"kind":"video","lengthMs":1e300,"grabOffsetMs":0})", false},
        {"a negative grab offset", R"({"kind":"video","lengthMs":1000,"grabOffsetMs":-1})", false},
        {"a length as text", R"({"kind":"video","lengthMs":"1000","grabOffsetMs":0})", false},
        {"no length", R"({"kind":"video","grabOffsetMs":0})", false},
        {"an unknown kind", R"({"kind":"sound","lengthMs":1000,"grabOffsetMs":0})", false},
        {"not an object", R"([1000])", false},
        {"not JSON", "lengthMs=1000", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode(QByteArray::fromStdString(c.json)).has_value(), c.accepted) << c.what;
    }
    // Mime data without the drag type gives an empty result too.
    EXPECT_FALSE(dragItemFromMime(QMimeData()));
}

}  // namespace
}  // namespace kavro
