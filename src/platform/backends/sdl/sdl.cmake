# The real front end over SDL2: window, renderer, text, input, sound, offscreen screenshots.
# Included from src/CMakeLists.txt when the front end is built; SLOTS_ROOT is the repository root.
if(SLOTS_TARGET STREQUAL "web")
  # The libraries scripts/build-web-deps.sh built for the browser, linked by their archives (emcc
  # reads -lSDL2_mixer as a request for its own port), with the ones they were built against.
  add_library(slots_sdl_libraries INTERFACE)
  target_include_directories(slots_sdl_libraries SYSTEM INTERFACE
    "${SLOTS_WEB_DEPS}/include/SDL2" "${SLOTS_WEB_DEPS}/include")
  foreach(library SDL2_mixer SDL2_ttf SDL2_image SDL2 vorbisfile vorbis ogg freetype png16 z)
    target_link_libraries(slots_sdl_libraries INTERFACE "${SLOTS_WEB_DEPS}/lib/lib${library}.a")
  endforeach()
  # SDL's sound and timers call helpers of emscripten's that its own SDL2 port would have asked
  # for (the audio context resumed at the first gesture, calls through pointers); their names
  # begin with '$', which no build tool passes on unharmed, so they are read from a file.
  target_link_options(slots_sdl_libraries INTERFACE -sUSE_SDL=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SLOTS_ROOT}/src/platform/backends/sdl/sdl-web-library-funcs.json")
  set(SLOTS_SDL_LIBRARIES slots_sdl_libraries)
else()
  pkg_check_modules(SLOTS_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
  set(SLOTS_SDL_LIBRARIES PkgConfig::SLOTS_SDL)
endif()

file(GLOB SLOTS_SDL_SOURCES CONFIGURE_DEPENDS ${SLOTS_ROOT}/src/platform/backends/sdl/*.cpp)
add_library(slots_sdl STATIC ${SLOTS_SDL_SOURCES})
target_include_directories(slots_sdl PUBLIC ${SLOTS_ROOT}/src)
target_compile_features(slots_sdl PUBLIC cxx_std_20)
# SDL's headers are part of the backend's interface (the app hands it no SDL types, but its
# headers name them), so they travel with the target; the game never links this library.
target_link_libraries(slots_sdl PUBLIC slots_engine slots_services ${SLOTS_SDL_LIBRARIES})
