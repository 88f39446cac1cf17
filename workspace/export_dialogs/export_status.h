#pragma once

#include <QString>
#include <optional>

namespace kavro {

// Where the editor's export stands: running with its progress, or its last outcome.
struct ExportStatus {
    bool exporting = false;
    double progress = 0.0;  // 0..1
    std::optional<QString> exportedPath;
    std::optional<QString> failureText;

    bool operator==(const ExportStatus&) const = default;
};

}  // namespace kavro
