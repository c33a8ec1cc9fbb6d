# The real front end over SDL2: window, renderer, text, input, sound, offscreen screenshots.
# Included from src/CMakeLists.txt when the front end is built; SLOTS_ROOT is the repository root.
pkg_check_modules(SLOTS_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)

file(GLOB SLOTS_SDL_SOURCES CONFIGURE_DEPENDS ${SLOTS_ROOT}/src/platform/backends/sdl/*.cpp)
add_library(slots_sdl STATIC ${SLOTS_SDL_SOURCES})
target_include_directories(slots_sdl PUBLIC ${SLOTS_ROOT}/src)
target_compile_features(slots_sdl PUBLIC cxx_std_20)
# SDL's headers are part of the backend's interface (the app hands it no SDL types, but its
# headers name them), so they travel with the target; the game never links this library.
target_link_libraries(slots_sdl PUBLIC slots_engine slots_services PkgConfig::SLOTS_SDL)
