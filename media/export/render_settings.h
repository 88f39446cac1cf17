#pragma once

namespace kavro {

// The values of the export settings that the compiler reads: output size, frame rate and whether the
// fast encoder preset is wanted. The settings themselves (their validation and preferences) live with
// the export dialog; the job copies their values in here.
struct RenderSettings {
    int width = 1920;
    int height = 1080;
    int fps = 30;
    bool fast = true;

    bool operator==(const RenderSettings&) const = default;
};

}  // namespace kavro
