#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace kavro {

// Cuts a byte stream into UTF-8 text lines (LF or CR LF), keeping an incomplete last line until the
// next chunk or finish().
class LineSplitter {
public:
    explicit LineSplitter(std::function<void(const QString&)> onLine) : onLine_(std::move(onLine)) {}

    void append(const QByteArray& chunk);
    void finish();

private:
    void emitLine(QByteArrayView bytes);

    std::function<void(const QString&)> onLine_;
    QByteArray carry_;
};

}  // namespace kavro
