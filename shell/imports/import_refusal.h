#pragma once

#include <QString>
#include <stdexcept>

namespace kavro {

// A refused import request: carries the French message shown to the user.
class ImportRefusal : public std::runtime_error {
public:
    explicit ImportRefusal(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

}  // namespace kavro
