#pragma once

#include <QByteArray>
#include <QString>

namespace kavro {

// What reading a file we were pointed at found.
struct RegularFileRead {
    enum class Outcome { read, missing, notRegular, unreadable, tooLarge };
    Outcome outcome = Outcome::unreadable;
    QByteArray bytes;  // when read
};

// Reads a regular file of at most maxBytes. Anything else under the name (a folder, a FIFO, a
// device) is refused before a byte is read, and opening never waits: a FIFO with no writer cannot
// freeze the caller. A file that grew past the limit while read is still refused.
RegularFileRead readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace kavro
