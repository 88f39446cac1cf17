#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <optional>

#include "speech/capture/capture_downloader.h"

namespace kavro::test {

// Runs the event loop until the downloader answers, or fails the test after `ms`.
template <class T>
CaptureOutcome<T> waitFor(std::optional<CaptureOutcome<T>>& outcome, int ms = 30'000) {
    QDeadlineTimer deadline(ms);
    while (!outcome && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(outcome.has_value()) << "no answer in time";
    return outcome.value_or(CaptureOutcome<T>{});
}

// The stand-in capture program the build makes: a real executable with an ELF header.
inline QByteArray standinInstaller() {
    QFile file(QStringLiteral(KAVRO_STANDIN_PATH));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

inline QString hexDigest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace kavro::test
