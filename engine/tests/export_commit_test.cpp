/*
 * Checks that a finished export is moved to its destination without ever replacing what is there.
 * Most tests go through the shipped library's commit call, which returns 1 on success and 0 on
 * refusal, and then look at the disk: after a refusal the source must still hold its text. One
 * test needs a second file system and is skipped where none is found. The two fallback moves are
 * called directly, on the same fixture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/file_move.h"
#include "engine/tests/engine_exports.h"
#include "engine/tests/temp_folder.h"

namespace kavro::engine::testing {
namespace {

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // Directory iteration has no defined order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

int32_t commit(const std::string& source, const std::string& destination) {
    return shippedEngine().commitExport(source.c_str(), destination.c_str());
}

class ExportCommit : public ::testing::Test {
protected:
    // Runs after the member initialisers below, so the path is already set when the file is
    // written.
    ExportCommit() { writeText(source, "rendered video"); }

    // Must be declared before source, whose initialiser calls it.
    TempFolder folder;
    std::string source = folder.file("section.mp4");
};

TEST_F(ExportCommit, MovesTheFileOntoAFreeDestination) {
    const std::string destination = folder.file("Vacances.mp4");
    EXPECT_EQ(commit(source, destination), 1);
    EXPECT_EQ(readText(destination), "rendered video");
    EXPECT_FALSE(pathExists(source));
}

TEST_F(ExportCommit, NeverReplacesAnythingAlreadyThere) {
    const std::string file = folder.file("taken.mp4");
    writeText(file, "earlier export");
    const std::string directory = folder.file("taken-folder");
    std::filesystem::create_directory(directory);
    const std::string link = folder.file("dangling-link");
    // The link's target does not exist, so a check that follows links would take the name for
    // free. The link must survive and its target must not be created.
    std::filesystem::create_symlink(folder.file("nowhere"), link);

    EXPECT_EQ(commit(source, file), 0);
    EXPECT_EQ(readText(file), "earlier export");
    EXPECT_EQ(commit(source, directory), 0);
    EXPECT_TRUE(std::filesystem::is_empty(directory));
    EXPECT_EQ(commit(source, link), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(pathExists(folder.file("nowhere")));
    EXPECT_EQ(readText(source), "rendered video");
}

TEST_F(ExportCommit, RefusesMissingSourcesAndUnreachableDestinations) {
    EXPECT_EQ(commit(folder.file("missing.mp4"), folder.file("out.mp4")), 0);
    EXPECT_FALSE(pathExists(folder.file("out.mp4")));
    // The parent folder is missing and must not stop the source from being kept.
    EXPECT_EQ(commit(source, folder.file("no-such-folder/out.mp4")), 0);
    EXPECT_EQ(readText(source), "rendered video");
}

TEST_F(ExportCommit, RefusesNullEmptyAndMalformedPaths) {
    const std::string destination = folder.file("out.mp4");
    const auto& engine = shippedEngine();
    EXPECT_EQ(engine.commitExport(nullptr, destination.c_str()), 0);
    EXPECT_EQ(engine.commitExport(source.c_str(), nullptr), 0);
    EXPECT_EQ(engine.commitExport("", destination.c_str()), 0);
    EXPECT_EQ(engine.commitExport(source.c_str(), ""), 0);
    // In order: a bad second byte, an overlong form, a surrogate, a value beyond U+10FFFF and a
    // sequence cut short by the dot that follows it.
    for (const char* malformed : {"\xC3\x28", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
        const std::string badDestination = folder.file(std::string("out") + malformed + ".mp4");
        EXPECT_EQ(commit(source, badDestination), 0);
        EXPECT_FALSE(pathExists(badDestination));
    }
    EXPECT_EQ(readText(source), "rendered video");
}

TEST_F(ExportCommit, AcceptsUtf8Names) {
    const std::string destination = folder.file("Été à Québec — 東京.mp4");
    EXPECT_EQ(commit(source, destination), 1);
    EXPECT_EQ(readText(destination), "rendered video");
}

// A writable folder on another file system than the temporary folder, where one exists.
std::optional<std::filesystem::path> otherFileSystem() {
    struct stat temp {};
    if (stat(std::filesystem::temp_directory_path().c_str(), &temp) != 0) return std::nullopt;
    std::vector<std::string> candidates = {"/dev/shm", "/run/user/" + std::to_string(getuid())};
    // Put first so that it is preferred to the fixed candidates.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) candidates.insert(candidates.begin(), runtime);
    for (const auto& candidate : candidates) {
        struct stat info {};
        // A different device number means another file system, where a plain rename cannot work
        // and the data has to be copied.
        if (stat(candidate.c_str(), &info) == 0 && info.st_dev != temp.st_dev &&
            access(candidate.c_str(), W_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

TEST_F(ExportCommit, CopiesAcrossFileSystemsWithoutReplacing) {
    const auto other = otherFileSystem();
    if (!other) GTEST_SKIP() << "no second writable file system on this machine";
    TempFolder remote(*other);
    // A mode set explicitly, so that the check at the end can tell a copied mode from a default
    // one.
    chmod(source.c_str(), 0640);

    // The refused move comes first, while the source still exists; the successful one below
    // removes it.
    const std::string taken = remote.file("taken.mp4");
    writeText(taken, "earlier export");
    EXPECT_EQ(commit(source, taken), 0);
    EXPECT_EQ(readText(taken), "earlier export");
    EXPECT_EQ(readText(source), "rendered video");
    EXPECT_EQ(namesIn(remote.file("")), std::vector<std::string>{"taken.mp4"}) << "no partial copy left";

    const std::string destination = remote.file("out.mp4");
    EXPECT_EQ(commit(source, destination), 1);
    EXPECT_EQ(readText(destination), "rendered video");
    EXPECT_FALSE(pathExists(source));
    EXPECT_EQ(namesIn(remote.file("")), (std::vector<std::string>{"out.mp4", "taken.mp4"}));
    struct stat info {};
    ASSERT_EQ(stat(destination.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// The fallbacks for file systems that cannot rename without replacing are reached only on such
// file systems, so they are exercised directly.
struct Fallback {
    const char* name;
    // Takes source and destination, and returns true when the file has moved.
    bool (*move)(const char*, const char*);
};

void PrintTo(const Fallback& fallback, std::ostream* out) { *out << fallback.name; }

// ExportCommit already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MoveFallbacks : public ExportCommit, public ::testing::WithParamInterface<Fallback> {};

TEST_P(MoveFallbacks, MoveOntoAFreeName) {
    const std::string destination = folder.file("out.mp4");
    EXPECT_TRUE(GetParam().move(source.c_str(), destination.c_str()));
    EXPECT_EQ(readText(destination), "rendered video");
    EXPECT_FALSE(pathExists(source));
}

TEST_P(MoveFallbacks, LeaveBothFilesAsTheyWereWhenTheNameIsTaken) {
    const std::string destination = folder.file("out.mp4");
    writeText(destination, "earlier export");
    EXPECT_FALSE(GetParam().move(source.c_str(), destination.c_str()));
    EXPECT_EQ(readText(destination), "earlier export");
    EXPECT_EQ(readText(source), "rendered video");
    // The full listing also catches a temporary file left behind by the refused move.
    EXPECT_EQ(namesIn(folder.file("")), (std::vector<std::string>{"out.mp4", "section.mp4"}));
}

TEST_P(MoveFallbacks, RefuseAMissingSourceAndCreateNothing) {
    const std::string destination = folder.file("out.mp4");
    // The destination is free here, so the missing source is the only reason to fail.
    EXPECT_FALSE(GetParam().move(folder.file("missing.mp4").c_str(), destination.c_str()));
    EXPECT_FALSE(pathExists(destination));
}

INSTANTIATE_TEST_SUITE_P(Engine, MoveFallbacks,
                         ::testing::Values(Fallback{"LinkThenUnlink", &linkThenUnlink},
                                           Fallback{"CopyThenUnlink", &copyThenUnlink}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavro::engine::testing
