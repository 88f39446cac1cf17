#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/testing/qt_await.h"

namespace kavro::testing {

// Whether this process still runs an ffmpeg or ffprobe child (the editors' thumbnails, waveforms
// and probes).
inline bool hasMediaToolChild() {
    const QString parent = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // pid (comm) state ppid ...
        const QString line = QString::fromLatin1(stat.readAll());
        const qsizetype close = line.lastIndexOf(')');
        const QStringList rest = line.mid(close + 2).split(' ');
        const QString name = line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1);
        if (rest.size() > 1 && rest[1] == parent && (name == "ffmpeg" || name == "ffprobe")) return true;
    }
    return false;
}

// A rig goes once the editors' media work has ended and its answers have been delivered, so that
// no job is cut off with the process (a job cut off leaves its futures and their state behind).
// An ended job may start the next queued one once its answer is delivered, so the rig waits until
// no child is left after the pending answers have run.
inline bool waitForMediaToolChildren() {
    return waitUntil(
        [] {
            if (hasMediaToolChild()) return false;
            processPendingEvents();
            return !hasMediaToolChild();
        },
        60000);
}

}  // namespace kavro::testing
