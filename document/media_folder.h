#pragma once

#include <string>

namespace kavro {

// A folder of the media bin. Folders never form a cycle.
struct MediaFolder {
    std::string id;
    std::string label;
    std::string parent;  // empty for a folder at the root

    bool operator==(const MediaFolder&) const = default;
};

}  // namespace kavro
