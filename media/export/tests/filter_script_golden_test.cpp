// The exact script and argument list of each compile case. ffmpeg_run_test runs the same cases.
#include <gtest/gtest.h>

#include "media/export/ffmpeg_arguments.h"
#include "media/export/filter_script.h"
#include "media/export/tests/compile_cases.h"
#include "media/export/tests/golden_files.h"

namespace kavro {
namespace {

// Nothing here is run or opened, so the files needn't exist; the paths go into the argument lists
// as text. One holds a space, which must come through inside a single argument.
std::unordered_map<std::string, std::string> casePaths() {
    return {{"clipmedia", "/media/clip media.mp4"},
            {"silent", "/media/silent.mp4"},
            {"tone", "/media/tone.wav"},
            {"still", "/media/still.png"}};
}

class CompileGolden : public testing::TestWithParam<test::CompileCase> {};

// The case's name is also the name of its two golden files, so renaming a case means renaming
// them. The script and the arguments come from one context, so both describe the same section.
TEST_P(CompileGolden, ScriptAndArgumentsMatchTheGoldenFiles) {
    CompileContext context = test::contextOf(GetParam());
    test::expectGoldenText(GetParam().name + ".ffscript", writeFilterGraphScript(context));
    test::expectGoldenText(GetParam().name + ".args",
                           test::argumentLines(buildFfmpegArguments(
                               context.section, casePaths(), context.settings, "section_0.mkv", false)));
}

INSTANTIATE_TEST_SUITE_P(Cases, CompileGolden, testing::ValuesIn(test::compileCases()),
                         [](const testing::TestParamInfo<test::CompileCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace kavro
