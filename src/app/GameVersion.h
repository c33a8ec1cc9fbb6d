#pragma once

#ifndef SLOTS_VERSION
#error "SLOTS_VERSION must name the game's version (the project's VERSION in CMakeLists.txt)"
#endif

namespace app {

// The version of this build, as recordings and bug reports name it.
inline constexpr const char* kGameVersion = SLOTS_VERSION;

}  // namespace app
