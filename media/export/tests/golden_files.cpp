/*
 * Compares text with committed reference files, or rewrites those files when the environment asks
 * for it, and flattens argument lists into text that can be compared the same way.
 */
#include "media/export/tests/golden_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kavro::test {
namespace {

std::string goldenPath(const std::string& name) {
    return std::string(KAVRO_TEST_DATA_DIR) + "/golden/" + name;
}

}  // namespace

void expectGoldenText(const std::string& name, const std::string& actual) {
    const char* update = std::getenv("KAVRO_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(goldenPath(name), std::ios::binary) << actual;
        return;
    }
    // Binary mode here and in the update branch keeps line endings byte for byte. ASSERT_TRUE
    // returns only from this function, so the calling test goes on.
    std::ifstream file(goldenPath(name), std::ios::binary);
    ASSERT_TRUE(file) << "missing golden file " << goldenPath(name);
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "golden file " << name;
}

std::string argumentLines(const std::vector<std::string>& arguments) {
    std::string text;
    for (const auto& argument : arguments) text += argument + "\n";
    return text;
}

}  // namespace kavro::test
