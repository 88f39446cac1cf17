#pragma once

#include <optional>

namespace kavro {

// The copy-with functions replace a field only when a value is given for it.
template <class T>
void applyIfGiven(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

}  // namespace kavro
