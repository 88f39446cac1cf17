// This executable sits beside a stand-in runtime/ffmpeg/bin (testing/fake_tool.sh).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "media/tools/media_tool.h"
#include "media/tools/media_tool_errors.h"
#include "media/tools/media_tool_run.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

using testing::await;

// Each test gets a fresh folder for the log and passes the path on through the environment, which
// a child process inherits when it starts.
class ShippedTool : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureTestApplication<QCoreApplication>();
        qputenv("KAVRO_FAKE_TOOL_LOG", log_.filePath("runs.log").toUtf8());
    }
    void TearDown() override {
        // Both variables are removed, also the mode that a single test sets, so the next test
        // starts without them.
        qunsetenv("KAVRO_FAKE_TOOL_LOG");
        qunsetenv("KAVRO_FAKE_TOOL_MODE");
    }
    QStringList logLines() {
        QFile file(log_.filePath("runs.log"));
        // No log yet reads as no lines, so a tool that never ran fails the checks on the list.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir log_;
};

TEST_F(ShippedTool, TheCopyBesideTheExecutableWins) {
    const QString shipped =
        QDir(QCoreApplication::applicationDirPath()).filePath("runtime/ffmpeg/bin/ffprobe");
    EXPECT_EQ(resolveMediaTool("ffprobe"), shipped);
    const auto run = await(runMediaTool("ffprobe", ffprobeCommonArguments() + QStringList{"-version"}));
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(logLines().isEmpty());
    EXPECT_TRUE(logLines().first().startsWith("start ")) << logLines().first().toStdString();
}

TEST_F(ShippedTool, ABoundedRunThatHangsIsKilledAndFails) {
    qputenv("KAVRO_FAKE_TOOL_MODE", "hang");
    MediaToolRunOptions options;
    options.timeoutMs = 300;
    EXPECT_THROW(await(runMediaTool("ffprobe", ffprobeCommonArguments(), options)), MediaToolTimeout);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    // The second field of the line is the process id: "start 4242" gives 4242. Text that is no
    // number gives 0, which must be ruled out, as kill(0, …) addresses the caller's own process
    // group.
    const pid_t pid = lines.first().section(' ', 1, 1).toInt();
    ASSERT_GT(pid, 0);
    // Signal 0 only asks whether the process exists; complete() has waited for the killed one.
    EXPECT_NE(::kill(pid, 0), 0) << "the hanging tool still runs";
}

}  // namespace
}  // namespace kavro
