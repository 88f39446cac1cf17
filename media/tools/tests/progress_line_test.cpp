/*
 * Checks times that convert exactly, then lines that must give no value.
 */
#include "media/tools/progress_line.h"

#include <gtest/gtest.h>

#include <QString>

namespace kavro {
namespace {

TEST(ProgressLine, ReadsTheEncodedTime) {
    EXPECT_EQ(progressSecondsFromLine(u"out_time_us=0"), 0.0);
    EXPECT_EQ(progressSecondsFromLine(u"out_time_us=1500000"), 1.5);
    // 60 hours, a count of microseconds too large for 32 bits.
    EXPECT_EQ(progressSecondsFromLine(u"out_time_us=216000000000"), 216000.0);
}

TEST(ProgressLine, IgnoresEveryOtherLine) {
    // The long row of nines overflows 64 bits, and the last entry has digits outside ASCII.
    for (const char16_t* line : {u"out_time_us=-1", u"out_time_us=N/A", u"out_time_us=", u"out_time_us=12a",
                                 u"out_time_us= 12", u"out_time_ms=1000", u"progress=end", u"",
                                 u"out_time_us=99999999999999999999999", u"out_time_us=١٢"}) {
        EXPECT_FALSE(progressSecondsFromLine(line).has_value()) << QString::fromUtf16(line).toStdString();
    }
}

}  // namespace
}  // namespace kavro
