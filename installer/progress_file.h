#pragma once

#include <QString>
#include <optional>

// The setup program's percentage as the installer reads it: at most 10 bytes of the progress
// file, a leading decimal integer (leading blanks and a sign allowed) clamped to 0…100.
// Nothing when the file cannot be opened, is empty or does not start with a number.
std::optional<int> readProgressFile(const QString& path);

std::optional<int> parseProgress(const QByteArray& bytes);
