/*
 * Pins the export clock's texts and limits with input and output pairs, including the cases where
 * no estimate may be given.
 */
#include "workspace/export_dialogs/export_time_text.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

// 59,200 ms rounds up to 60 s and carries into 01:00. The largest input expects 277:46:39, which
// is 999,999 seconds, so longer times are capped there.
TEST(FormatDuration, RoundsUpToWholeSecondsAndShowsHoursPastOne) {
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {{0, "00:00"},
                 {1, "00:01"},
                 {59'200, "01:00"},
                 {61'000, "01:01"},
                 {3'599'000, "59:59"},
                 {3'600'000, "1:00:00"},
                 {36'061'000, "10:01:01"},
                 {-5, "00:00"},
                 {2'000'000'000'000, "277:46:39"}};
    for (const auto& c : cases) EXPECT_EQ(formatDuration(c.ms).toStdString(), c.text) << c.ms;
}

// An estimated total of 80 s less 20 s elapsed leaves 60 s. The estimate is dropped once the first
// reading is more than 12 s past the second, as with 27,001 against 15,000.
TEST(RemainingTime, FromTheEstimateWhileFreshAndBeforeTheJoin) {
    const ExportTimeReading fresh{20'000, 15'000, 80'000.0};
    EXPECT_EQ(remainingTimeEstimate(fresh, 0.3), 60'000);
    EXPECT_EQ(remainingTimeEstimate({20'000, 15'000, 20'500.0}, 0.9), 1000);  // at least a second
    EXPECT_EQ(remainingTimeEstimate(fresh, 1.0), 0);
    EXPECT_EQ(remainingTimeEstimate(fresh, 0.95), std::nullopt);
    EXPECT_EQ(remainingTimeEstimate({20'000, 15'000, std::nullopt}, 0.3), std::nullopt);
    EXPECT_EQ(remainingTimeEstimate({27'000, 15'000, 80'000.0}, 0.3), 53'000);  // 12 s still counts
    EXPECT_EQ(remainingTimeEstimate({27'001, 15'000, 80'000.0}, 0.3), std::nullopt);
}

}  // namespace
}  // namespace kavro
