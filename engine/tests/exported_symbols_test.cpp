/*
 * Compares the dynamic symbols that each of the two engine libraries defines with the seven names
 * of the C interface. The names come from running nm on the library and reading its output line by
 * line; an extra name fails the test just as a missing one does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// The names a library defines for others to link against, as nm reads them from its dynamic table.
std::set<std::string> definedDynamicSymbols(const std::string& library) {
    const std::string command = std::string(KAVRO_NM) + " -D --defined-only '" + library + "'";
    // The deleter closes the pipe and waits for nm on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::set<std::string> names;
    char line[4096];
    while (fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        // A defined symbol prints as address, type and name; a line with fewer fields is skipped.
        if (fields >> address >> type >> name) names.insert(name);
    }
    return names;
}

class ExportedSymbols : public ::testing::TestWithParam<const char*> {};

TEST_P(ExportedSymbols, AreExactlyTheCInterface) {
    EXPECT_THAT(definedDynamicSymbols(GetParam()),
                ::testing::UnorderedElementsAre("kavro_multitrack_duration", "kavro_timeline_duration",
                                                "kavro_commit_export", "kavro_ai_prepare", "kavro_ai_cancel",
                                                "kavro_ai_progress", "kavro_ai_transcribe"));
}

INSTANTIATE_TEST_SUITE_P(Engine, ExportedSymbols,
                         ::testing::Values(KAVRO_ENGINE_PATH, KAVRO_ENGINE_SCRIPTED_PATH));

}  // namespace
