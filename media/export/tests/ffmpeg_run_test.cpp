// Every compile case rendered by the real ffmpeg from media made with lavfi: the scripts are accepted,
// and the sections come out with the right streams, frame count and duration.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "document/clip_animation.h"
#include "document/tests/document_builders.h"
#include "media/export/clip_frame_state.h"
#include "media/export/clip_time_expressions.h"
#include "media/export/ffmpeg_arguments.h"
#include "media/export/filter_script.h"
#include "media/export/montage_sound.h"
#include "media/export/one_run_montage.h"
#include "media/export/progress_line.h"
#include "media/export/tests/compile_cases.h"
#include "media/testing/decoded_sound.h"

namespace kavro {
namespace {

// The scripts name their font as font.ttf, relative to ffmpeg's working folder; writeScript copies
// this file there under that name when a script has texts.
const char* const kFont = "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreadventor-regular.otf";

// A program that crashed gives -1, so a crash can't pass for the 0 of success. The output is
// standard output alone, without what ffmpeg writes to standard error.
struct RunResult {
    int exitCode = -1;
    QByteArray output;
};

// Runs the program inside `folder`, so the script, text, mask, font and output names in the
// arguments can be relative. Each argument is handed over as one item without a shell, so
// brackets, quotes and semicolons need no escaping.
RunResult run(const QString& program, const std::vector<std::string>& arguments, const QString& folder) {
    QStringList list;
    for (const auto& argument : arguments) list << QString::fromStdString(argument);
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, list);
    process.waitForFinished(120'000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput()};
}

void makeMedia(const QString& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"-nostdin", "-v", "error", "-y"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(run("ffmpeg", all, folder).exitCode, 0) << arguments.back();
}

void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The source media are made once per suite and only read by the tests; what a test renders goes to
// a temporary folder of its own. FfmpegRunCase inherits the static set-up, so its suite makes and
// removes its own media, and the shared pointer holds one folder at a time.
class FfmpegRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        media_ = new QTemporaryDir();
        const QString folder = media_->path();
        // testsrc2 draws a picture that changes with time, so a frame taken from the wrong moment
        // gives another hash. Three seconds at 25 frames per second are 75 frames of 40 ms.
        const std::string video = "testsrc2=s=320x240:r=25:d=3";
        makeMedia(folder,
                  {"-f", "lavfi", "-i", video, "-f", "lavfi", "-i", "sine=f=440:d=3:r=48000", "-c:v",
                   "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "clipmedia.mp4"});
        makeMedia(folder, {"-f", "lavfi", "-i", video, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                           "yuv420p", "silent.mp4"});
        makeMedia(folder, {"-f", "lavfi", "-i", "sine=f=220:d=3:r=44100", "tone.wav"});
        makeMedia(folder, {"-f", "lavfi", "-i", video, "-frames:v", "1", "still.png"});
        makeMedia(folder,
                  {"-f", "lavfi", "-i",
                   "color=c=black:s=640x360,drawbox=x=160:y=90:w=320:h=180:c=white:t=fill,format=gray",
                   "-frames:v", "1", "mask.png"});
    }
    static void TearDownTestSuite() {
        delete media_;
        media_ = nullptr;
    }

    // The keys are the asset ids the test documents use. The paths are absolute because
    // buildFfmpegArguments refuses relative ones, and because ffmpeg runs in another folder than
    // the one that holds the media.
    static std::unordered_map<std::string, std::string> mediaPaths() {
        const std::string folder = media_->path().toStdString();
        return {{"clipmedia", folder + "/clipmedia.mp4"},
                {"silent", folder + "/silent.mp4"},
                {"tone", folder + "/tone.wav"},
                {"still", folder + "/still.png"}};
    }

    // The script and its side files in `folder`: texts as they are, every mask the test mask.
    static void writeScript(const QString& folder, const std::string& script,
                            const std::map<std::string, std::string>& textFiles,
                            const std::map<std::string, ClipMask>& maskFiles) {
        writeFile(folder + "/composition.ffscript", script);
        for (const auto& [name, text] : textFiles)
            writeFile(folder + "/" + QString::fromStdString(name), text);
        // QFile::copy leaves a file that exists already as it is. Several sections can still share
        // a folder, since the masks and the font have the same content every time, while the texts
        // above are written afresh for each section.
        for (const auto& entry : maskFiles)
            QFile::copy(media_->filePath("mask.png"), folder + "/" + QString::fromStdString(entry.first));
        if (!textFiles.empty()) QFile::copy(kFont, folder + "/font.ttf");
    }

    // The MD5 of each frame of the run's [video], before it is encoded (its first `frames` frames).
    static std::vector<std::string> frameHashes(const ArgumentList& arguments, std::int64_t frames,
                                                const QString& folder) {
        // Keeps the arguments up to and including the "[video]" label and drops the encoder and
        // the output file: "-map [video] -frames:v 45 -c:v libx264 out.mkv" would become "-map
        // [video] -frames:v 45 -f framemd5 -". The frame limit is given again because it stood
        // after the label.
        const auto map = std::find(arguments.begin(), arguments.end(), "[video]");
        std::vector<std::string> hashing(arguments.begin(), map == arguments.end() ? map : map + 1);
        hashing.insert(hashing.end(), {"-frames:v", std::to_string(frames), "-f", "framemd5", "-"});
        const RunResult result = run("ffmpeg", hashing, folder);
        EXPECT_EQ(result.exitCode, 0);
        std::vector<std::string> hashes;
        for (const QByteArray& line : result.output.split('\n')) {
            if (line.isEmpty() || line.startsWith('#')) continue;
            // A line reads "stream, dts, pts, duration, size, hash". Taking only what follows the
            // last comma leaves the times out, so the frames of a section drawn alone compare
            // equal to the same frames drawn later in a longer run.
            hashes.push_back(line.mid(line.lastIndexOf(',') + 1).trimmed().toStdString());
        }
        return hashes;
    }

    // Writes the script and its side files into `folder` and renders the section into `output`;
    // returns the last progress time ffmpeg reported, in seconds.
    static double renderSection(CompileContext& context, const QString& folder, const std::string& output) {
        // This must come first: writing the script also fills the context's textFiles and
        // maskFiles, which the next line reads.
        const std::string script = writeFilterGraphScript(context);
        writeScript(folder, script, context.textFiles, context.maskFiles);
        std::vector<std::string> arguments{"-progress", "pipe:1", "-nostats"};
        const auto section =
            buildFfmpegArguments(context.section, mediaPaths(), context.settings, output, false);
        arguments.insert(arguments.end(), section.begin(), section.end());
        const RunResult result = run("ffmpeg", arguments, folder);
        EXPECT_EQ(result.exitCode, 0) << script;
        // Each line that holds a time replaces the one before, so the last report wins. Without
        // such a line the result stays -1, which fails a comparison with the section's length.
        double progress = -1.0;
        for (const auto& line : result.output.split('\n')) {
            if (const auto seconds = parseFfmpegProgressLine(line.toStdString())) progress = *seconds;
        }
        return progress;
    }

    // -count_frames makes ffprobe decode the whole file and count the frames it yields. ffprobe
    // writes counts and durations as JSON strings, so callers compare the count with text and
    // convert the duration. The path must be absolute, as ffprobe runs in the system's temporary
    // folder.
    static nlohmann::json probe(const QString& path) {
        const RunResult result = run(
            "ffprobe",
            {"-v", "error", "-count_frames", "-show_entries",
             "stream=codec_type,codec_name,width,height,nb_read_frames,sample_rate,channels:format=duration",
             "-of", "json", path.toStdString()},
            QDir::tempPath());
        EXPECT_EQ(result.exitCode, 0);
        return nlohmann::json::parse(result.output.toStdString());
    }

    // A section holds its picture alone: the sound is rendered once for the whole montage.
    static void expectSection(const nlohmann::json& info, const RenderSettings& settings, std::int64_t frames,
                              double seconds) {
        ASSERT_EQ(info["streams"].size(), 1u) << info.dump();
        const auto& video = info["streams"][0];
        EXPECT_EQ(video["codec_type"], "video");
        EXPECT_EQ(video["codec_name"], "h264");
        EXPECT_EQ(video["width"], settings.width);
        EXPECT_EQ(video["height"], settings.height);
        EXPECT_EQ(video["nb_read_frames"], std::to_string(frames));
        // The frame count above must match exactly; the container's duration may differ by a
        // little more than one frame, which is 0.04 s at 25 frames per second.
        EXPECT_NEAR(std::stod(info["format"]["duration"].get<std::string>()), seconds, 0.05);
    }

    // Renders the montage's sound as the export does, into "sound.m4a" in `folder`.
    static void renderSound(const TimelineDocument& document, std::int64_t frames, const QString& folder) {
        const MontageSound sound =
            compileMontageSound(document, test::kAssetHasAudio, frames, test::kCaseSettings.fps, 0);
        std::string script;
        for (const auto& statement : sound.statements) script += (script.empty() ? "" : ";\n") + statement;
        writeFile(folder + "/sound.ffscript", script);
        ASSERT_EQ(run("ffmpeg", soundRunArguments(sound, mediaPaths()), folder).exitCode, 0) << script;
    }

    static QTemporaryDir* media_;
};

QTemporaryDir* FfmpegRun::media_ = nullptr;

class FfmpegRunCase : public FfmpegRun, public ::testing::WithParamInterface<test::CompileCase> {};

TEST_P(FfmpegRunCase, RendersTheSection) {
    QTemporaryDir work;
    CompileContext context = test::contextOf(GetParam());
    const double seconds = sectionDurationSeconds(context.section);
    const double progress = renderSection(context, work.path(), "section_0.mkv");
    // A picture alone reports its last decoding time: the encoder's reordering keeps it up to three
    // frames before the end.
    EXPECT_NEAR(progress, seconds, 3.5 / context.settings.fps);
    expectSection(probe(work.filePath("section_0.mkv")), context.settings, context.section.frameCount,
                  seconds);
}

// The case with a hundred keyframes is only run, not compared with golden files: CompileGolden
// takes compileCases() alone.
std::vector<test::CompileCase> casesForTheRun() {
    auto cases = test::compileCases();
    cases.push_back(test::hundredKeyframesCase());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, FfmpegRunCase, ::testing::ValuesIn(casesForTheRun()),
                         [](const ::testing::TestParamInfo<test::CompileCase>& info) {
                             return info.param.name;
                         });

// All sections of a montage (a transition, then a gap, then a text), joined as the export joins them.
TEST_F(FfmpegRun, SectionsOfAMontageJoinIntoOneFileOfItsLength) {
    // The case is picked by its place in the list, so its name is checked next: a case put in
    // before it would otherwise change the test unnoticed.
    test::CompileCase montage = test::compileCases()[8];  // dissolve
    ASSERT_EQ(montage.name, "dissolve");
    QTemporaryDir work;
    const auto sections = cutExportSections(montage.document, test::kCaseSettings.fps);
    ASSERT_EQ(sections.size(), 3u);
    for (std::size_t n = 0; n < sections.size(); ++n) {
        // A new context per section keeps the text and mask files of one section out of the next.
        // No asset is listed for the single-clip path, so even a plain clip alone would go through
        // the composing graph.
        CompileContext context{
            montage.document, sections[n], test::kAssetHasAudio, test::kCaseSettings, {}, {}, {}};
        renderSection(context, work.path(), sectionFileName(n));
    }
    renderSound(montage.document, 45, work.path());
    writeFile(work.filePath("sections.txt"), sectionListText(sections));
    ASSERT_EQ(run("ffmpeg", concatArguments(), work.path()).exitCode, 0);
    const nlohmann::json info = probe(work.filePath("result.mp4"));
    ASSERT_EQ(info["streams"].size(), 2u);
    EXPECT_EQ(info["streams"][0]["nb_read_frames"], "45");
    EXPECT_EQ(info["streams"][1]["codec_name"], "aac");
    EXPECT_NEAR(std::stod(info["format"]["duration"].get<std::string>()), 1.8, 0.05);
}

// Cuts and a gap in one run: each clip trimmed to its section, the parts concatenated, the sound in
// the same pass.
TEST_F(FfmpegRun, CutsAndAGapRenderInOneRun) {
    // Placed at 1300 ms for 500 ms, it shows 700 to 1200 ms of its source. The first clip ends at
    // 1000 ms, which leaves a gap of 300 ms and a montage of 1800 ms, 45 frames. The start is off
    // the 40 ms grid (1300 / 40 = 32.5), so the frame counts must add up across a rounded border.
    TimelineClip second = test::clip("c2", "silent", 1300, 500);
    second.startMs = 700;
    second.endMs = 1200;
    test::DocumentParts parts;
    parts.assets = {test::asset("clipmedia", 3000), test::asset("silent", 3000)};
    parts.clips = {test::clip("c1", "clipmedia", 0, 1000), second};
    const TimelineDocument document = parts.build();
    const auto sections = cutExportSections(document, test::kCaseSettings.fps);
    ASSERT_EQ(sections.size(), 3u);
    // The section is left empty, since the compile functions below take the list of sections
    // instead. Both assets are listed for the single-clip path, which a plain section with a clip
    // needs.
    CompileContext media{document, {}, test::kAssetHasAudio, test::kCaseSettings, {"clipmedia", "silent"},
                         {},       {}};
    for (const auto& section : sections) ASSERT_TRUE(isPlainSection(media, section));
    const OneRunMontage montage = compileOneRunMontage(media, sections, mediaPaths(), false, 4);
    QTemporaryDir work;
    writeFile(work.filePath("composition.ffscript"), montage.script);
    ASSERT_EQ(run("ffmpeg", montage.arguments, work.path()).exitCode, 0) << montage.script;
    const nlohmann::json info = probe(work.filePath("result.mp4"));
    ASSERT_EQ(info["streams"].size(), 2u);
    EXPECT_EQ(info["streams"][0]["nb_read_frames"], "45");
    EXPECT_EQ(info["streams"][1]["codec_name"], "aac");
    EXPECT_NEAR(std::stod(info["format"]["duration"].get<std::string>()), 1.8, 0.05);
    // The same stretch as one of the runs rendered side by side: its picture alone.
    const OneRunMontage picture = compilePictureRun(media, sections, mediaPaths(), false, "picture.mkv");
    writeFile(work.filePath("composition.ffscript"), picture.script);
    ASSERT_EQ(run("ffmpeg", picture.arguments, work.path()).exitCode, 0) << picture.script;
    expectSection(probe(work.filePath("picture.mkv")), test::kCaseSettings, 45, 1.8);
}

// Several sections in one run, plain and composed: a video shown further and further on is read
// once, composed sections keep their names and side files apart; every frame is the one each section
// draws alone.
TEST_F(FfmpegRun, ARunOfSeveralSectionsDrawsTheFramesOfEachAlone) {
    // Moves the clip's window in its source without changing its length or its place in the
    // montage: c3 goes from 0..500 ms to 1000..1500 ms. It expects a clip whose source starts at
    // 0.
    const auto from = [](TimelineClip clip, std::int64_t startMs) {
        clip.endMs += startMs;
        clip.startMs = startMs;
        return clip;
    };
    TimelineClip turned = copyClipWith(test::clip("c2", "silent", 800, 500), {.rotation = 5.0});
    TimelineClip title = test::textClip("t", 1800, 500);
    title.trackId = "v2";
    test::DocumentParts parts;
    parts.assets = {test::asset("clipmedia", 3000), test::asset("silent", 3000)};
    // Five sections follow without a gap, ending at 800, 1300, 1800, 2300 and 2700 ms. That is
    // 67.5 frames of 40 ms, rendered as 68, hence 2.72 s. The clips of clipmedia start at 0, 1000,
    // 1500 and 2000 ms of the source, ever later, which lets one reading serve all four.
    parts.clips = {test::clip("c1", "clipmedia", 0, 800),
                   turned,
                   from(test::clip("c3", "clipmedia", 1300, 500), 1000),
                   from(test::clip("c4", "clipmedia", 1800, 500), 1500),
                   title,
                   from(test::clip("c5", "clipmedia", 2300, 400), 2000)};
    const TimelineDocument document = parts.build();
    const auto sections = cutExportSections(document, test::kCaseSettings.fps);
    ASSERT_EQ(sections.size(), 5u);
    CompileContext media{document, {}, test::kAssetHasAudio, test::kCaseSettings, {"clipmedia", "silent"},
                         {},       {}};
    QTemporaryDir work;
    const OneRunMontage stretch = compilePictureRun(media, sections, mediaPaths(), false, "stretch.mkv");
    EXPECT_EQ(std::count(stretch.arguments.begin(), stretch.arguments.end(), "-i"), 2) << stretch.script;
    writeScript(work.path(), stretch.script, stretch.textFiles, stretch.maskFiles);
    const std::vector<std::string> together = frameHashes(stretch.arguments, 68, work.path());
    std::vector<std::string> alone;
    for (const ExportSection& section : sections) {
        QTemporaryDir own;
        // A copy for each section starts without side files, so what one section adds doesn't
        // reach the next.
        CompileContext context = media;
        context.section = section;
        std::vector<std::string> hashes;
        if (isPlainSection(media, section)) {
            const OneRunMontage single = compilePictureRun(media, {section}, mediaPaths(), false, "s.mkv");
            writeScript(own.path(), single.script, single.textFiles, single.maskFiles);
            hashes = frameHashes(single.arguments, section.frameCount, own.path());
        } else {
            // The two maps are passed by reference, so writeScript sees what
            // writeFilterGraphScript puts into them although all three are arguments of one call.
            writeScript(own.path(), writeFilterGraphScript(context), context.textFiles, context.maskFiles);
            hashes =
                frameHashes(buildFfmpegArguments(section, mediaPaths(), test::kCaseSettings, "s.mkv", false),
                            section.frameCount, own.path());
        }
        EXPECT_EQ(std::int64_t(hashes.size()), section.frameCount);
        alone.insert(alone.end(), hashes.begin(), hashes.end());
    }
    EXPECT_EQ(together.size(), 68u);
    EXPECT_EQ(together, alone) << stretch.script;
    ASSERT_EQ(run("ffmpeg", stretch.arguments, work.path()).exitCode, 0) << stretch.script;
    expectSection(probe(work.filePath("stretch.mkv")), test::kCaseSettings, 68, 2.72);
}

// A clip cut in two off the frame grid (at 1.155 s, between frames 28 and 29) plays on without a
// jump: the sound is placed by the sample, not by the section, and lasts as long as the picture.
TEST_F(FfmpegRun, TheSoundOfAClipCutInTwoPlaysOnWithoutAJump) {
    // The clips lie next to each other both in the montage and in the source: the first plays 0 to
    // 1155 ms of the tone, the second 1155 to 2000 ms. Together they are one unbroken sine.
    TimelineClip first = test::clip("c1", "tone", 0, 1155, "a1", ClipKind::audio);
    TimelineClip second = test::clip("c2", "tone", 1155, 845, "a1", ClipKind::audio);
    second.startMs = 1155;
    second.endMs = 2000;
    test::DocumentParts parts;
    parts.assets = {test::asset("tone", 3000, ClipKind::audio)};
    parts.clips = {first, second};
    const TimelineDocument document = parts.build();
    QTemporaryDir work;
    renderSound(document, 50, work.path());
    const std::vector<float> sound = kavro::testing::decodedSound(work.filePath("sound.m4a"));
    // 2 s at 48 kHz; AAC ends on a whole frame of 1024 samples.
    EXPECT_GE(sound.size(), 96'000u);
    EXPECT_LT(sound.size(), 96'000u + 1024u);
    // The sample where the second clip begins: 1155 ms at 48 samples each is 55,440. The nearest
    // frame borders are 1120 and 1160 ms, so a sound placed by the frame would be off by 35 or 5
    // ms.
    const std::size_t cut = 1155 * 48;
    using kavro::testing::largestStep;
    const float steady = largestStep(sound, 24'000, 48'000);  // the tone's own largest step
    // Silence would make both steps zero and pass the comparison below.
    EXPECT_GT(steady, 0.0f);
    // Looks 10 ms to each side of the cut. The extra tenth leaves room for the small changes AAC
    // coding makes; a break in the wave shows as a larger step between two samples.
    EXPECT_LE(largestStep(sound, cut - 480, cut + 480), steady * 1.1f);
}

// The values ffmpeg computes from an expression at each frame of a section, read back from a 16-bit
// grey picture (the expression's value must lie in 0..1).
std::vector<double> valuesPerFrame(const std::string& expression, const ExportSection& section) {
    QTemporaryDir work;
    // The grey value is 65535 times the expression, so it is kept in steps of about 0.000015, well
    // under the tolerance of 0.0001 in the comparisons. The size and rate of the source matter
    // only in that one small frame is made per frame of the section.
    writeFile(work.filePath("values.ffscript"), "color=c=black:s=2x2:r=" + std::to_string(section.fps) +
                                                    ":d=" + std::to_string(sectionDurationSeconds(section)) +
                                                    ",format=gray16le,geq=lum='65535*(" + expression +
                                                    ")'[out]");
    const RunResult result = run(
        "ffmpeg",
        {"-nostdin", "-v", "error", "-filter_complex_script", "values.ffscript", "-map", "[out]", "-frames:v",
         std::to_string(section.frameCount), "-f", "rawvideo", "-pix_fmt", "gray16le", "pipe:1"},
        work.path());
    EXPECT_EQ(result.exitCode, 0) << expression;
    std::vector<double> values;
    // 2x2 pixels at two bytes each are 8 bytes a frame. The expression doesn't depend on the
    // position, so the first pixel stands for the whole frame.
    constexpr int kFrameBytes = 2 * 2 * 2;
    for (qsizetype at = 0; at + kFrameBytes <= result.output.size(); at += kFrameBytes) {
        // gray16le puts the low byte first. The casts are needed because char may be signed: the
        // bytes 255 and 127 must give 127 * 256 + 255 = 32767, about 0.5.
        const auto low = static_cast<unsigned char>(result.output[at]);
        const auto high = static_cast<unsigned char>(result.output[at + 1]);
        values.push_back((high * 256 + low) / 65535.0);
    }
    return values;
}

// What the script computes per frame equals what the monitor and the preview compute from the same
// clip: the expressions and clipTransformAt are two writings of one rule.
void expectExpressionsFollowTheClipState(const TimelineDocument& document, const TimelineClip& clip,
                                         const ExportSection& section) {
    const double start = sectionStartMs(section);
    // The time is handed in as text, counted from the start of the section: geq calls it T, in
    // seconds, so T*1000 gives milliseconds. drawtext spells it t, which is why other tests pass
    // t*1000.
    const ClipTimeExpressions at(document, clip, start, "T*1000");
    const auto opacity =
        valuesPerFrame(at.channelValue("opacity") + "*" + at.factor(FactorTarget::video), section);
    const auto gain = valuesPerFrame(at.factor(FactorTarget::audio), section);
    const auto x = valuesPerFrame(at.channelValue("x"), section);
    ASSERT_EQ(opacity.size(), static_cast<std::size_t>(section.frameCount));
    ASSERT_EQ(gain.size(), opacity.size());
    ASSERT_EQ(x.size(), opacity.size());
    for (std::size_t n = 0; n < opacity.size(); ++n) {
        const double timeMs = start + static_cast<double>(n) * 1000.0 / section.fps;
        const ClipFrameState state = clipTransformAt(document, clip, timeMs);
        // Keyframe times are in source time: a clip placed at 0 whose source starts at 200 ms is
        // at 280 ms when the montage is at 80 ms. clipTransformAt takes the montage time instead.
        const double source = static_cast<double>(clip.startMs) + timeMs - static_cast<double>(clip.atMs);
        EXPECT_NEAR(opacity[n], state.opacity, 1e-4) << clip.id << " frame " << n;
        EXPECT_NEAR(gain[n], state.gain, 1e-4) << clip.id << " frame " << n;
        EXPECT_NEAR(x[n], clipPropertyValueAt(clip, "x", source), 1e-4) << clip.id << " frame " << n;
    }
}

TEST(ExpressionValues, AHundredKeyframesFadesAndEasesMatchTheClipState) {
    TimelineClip c = test::clip("c", "m", 0, 1000);
    // The source window starts at 200 ms, so montage time and source time differ, and an
    // expression that mixed them up would miss the keyframes by 200 ms.
    c.startMs = 200;
    c.endMs = 1200;
    c.fadeInMs = 150;
    c.fadeOutMs = 200;
    std::vector<Keyframe> opacity;
    // Off the frame grid (40 ms), so that no frame falls on the jump of a hold.
    for (int k = 0; k < 100; ++k)
        opacity.push_back({200 + k * 10LL + 3, (k % 9) / 8.0,
                           k % 3 == 0   ? "hold"
                           : k % 3 == 1 ? "smooth"
                                        : "linear"});
    c.animation = validateKeyframes(
        {{"opacity", opacity}, {"x", {{300, 0.1, "smooth"}, {800, 0.9, "linear"}, {1100, 0.4, "linear"}}}});
    test::DocumentParts parts;
    parts.assets = {test::asset("m", 3000)};
    parts.clips = {c};
    const TimelineDocument document = parts.build();
    expectExpressionsFollowTheClipState(document, c, cutExportSections(document, 25).at(0));
}

TEST(ExpressionValues, TransitionRampsMatchTheClipState) {
    for (const char* kind : {"dissolve", "dip", "slide"}) {
        TimelineClip first = test::clip("a", "m", 0, 1000);
        TimelineClip second = test::clip("b", "m", 600, 1000);
        second.transition = {kind, 400};
        test::DocumentParts parts;
        parts.assets = {test::asset("m", 3000)};
        parts.clips = {first, second};
        const TimelineDocument document = parts.build();
        // The clips overlap from 600 to 1000 ms, which cuts the montage into 0 to 600, 600 to 1000
        // and 1000 to 1600 ms. The second section is the one with both clips, 10 frames long.
        const ExportSection overlap = cutExportSections(document, 25).at(1);
        ASSERT_EQ(overlap.clips.size(), 2u);
        for (const auto& clip : document.clips())
            expectExpressionsFollowTheClipState(document, clip, overlap);
    }
}

}  // namespace
}  // namespace kavro
