#pragma once

namespace kavro {

// The two channels between the host program and the application.
inline constexpr const char* kLifecycleChannel = "com.molvane.kavro/lifecycle";
inline constexpr const char* kImportChannel = "com.molvane.kavro/import";

}  // namespace kavro
