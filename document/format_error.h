#pragma once

#include <stdexcept>
#include <string>

namespace kavro {

// A refusal that carries the final French message for the user. Every other exception escaping an
// edit is a fault, shown with a generic message.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kavro
