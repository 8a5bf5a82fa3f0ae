#pragma once
// Icons, once loaded, are kept per instance and name until the platform is reset.

namespace win16::user {

void ResetLoadedResources();

}  // namespace win16::user
