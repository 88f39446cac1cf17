#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>

#include "platform/testing/test_files.h"

namespace kavro::testing {

// The "start <pid> <tool>" and "end <pid> <tool>" lines that fake_tool.sh wrote to its log, in
// order; only those of `tool` when one is named.
inline QStringList fakeToolRuns(const QString& logPath, const QString& tool = {}) {
    const QStringList lines = QString::fromUtf8(readFileBytes(logPath)).split('\n', Qt::SkipEmptyParts);
    if (tool.isEmpty()) return lines;
    QStringList ofTool;
    for (const QString& line : lines) {
        if (line.endsWith(' ' + tool)) ofTool << line;
    }
    return ofTool;
}

// How many runs started.
inline int startedRuns(const QStringList& runs) {
    return static_cast<int>(std::count_if(runs.begin(), runs.end(),
                                          [](const QString& line) { return line.startsWith("start"); }));
}

// How many runs started and have not ended yet.
inline int unfinishedRuns(const QStringList& runs) {
    return 2 * startedRuns(runs) - static_cast<int>(runs.size());
}

// The most runs that were going on at the same time.
inline int mostRunsAtOnce(const QStringList& runs) {
    int running = 0, most = 0;
    for (const QString& line : runs) {
        running += line.startsWith("start") ? 1 : -1;
        most = std::max(most, running);
    }
    return most;
}

}  // namespace kavro::testing
