#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <optional>

#include "platform/testing/qt_await.h"
#include "platform/testing/test_files.h"
#include "speech/capture/capture_downloader.h"

namespace kavro::test {

// Runs the event loop until the downloader answers, or fails the test after `ms`.
template <class T>
CaptureOutcome<T> waitFor(std::optional<CaptureOutcome<T>>& outcome, int ms = 30'000) {
    EXPECT_TRUE(testing::waitUntil([&] { return outcome.has_value(); }, ms)) << "no answer in time";
    return outcome.value_or(CaptureOutcome<T>{});
}

// The stand-in capture program the build makes: a real executable with an ELF header.
inline QByteArray standinInstaller() {
    QFile file(QStringLiteral(KAVRO_STANDIN_PATH));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

inline QString hexDigest(const QByteArray& bytes) { return QString::fromLatin1(testing::sha256Hex(bytes)); }

}  // namespace kavro::test
