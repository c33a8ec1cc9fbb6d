# The browser build (SLOTS_TARGET=web): the engine, the game and the services that behave the
# same in a page, compiled to WebAssembly by Debian's emscripten against the libraries that
# scripts/build-web-deps.sh builds from Debian's sources (make web-deps):
#
#   emcmake cmake -S . -B build-web -DSLOTS_TARGET=web -DCMAKE_CROSSCOMPILING_EMULATOR=node
#
# Included from the top CMakeLists.txt right after project(), before any option or target.
# SLOTS_WEB_DEPS may name the libraries' folder; by default the script is asked where they are.
#
# Not built here: the bakers and the tests (native programs: the pictures and sounds are baked by
# the desktop build, and the browser is tested in a browser), and whatever has no browser twin yet
# (SLOTS_WEB_DESKTOP_ONLY below).

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "SLOTS_TARGET=web builds with emscripten's toolchain; configure with\n"
                      "  emcmake cmake -S . -B build-web -DSLOTS_TARGET=web "
                      "-DCMAKE_CROSSCOMPILING_EMULATOR=node\n"
                      "after make web-deps has built the libraries")
endif()

foreach(native_only SLOTS_BUILD_TESTS SLOTS_BUILD_BENCH SLOTS_BUILD_FRONTEND SLOTS_SANITIZE)
  if(DEFINED CACHE{${native_only}} AND ${native_only})
    message(FATAL_ERROR "${native_only}=ON is a desktop build's option; the browser build has "
                        "none of it (drop it, or configure a desktop build)")
  endif()
  set(${native_only} OFF CACHE BOOL "Not in the browser build" FORCE)
endforeach()

if(NOT DEFINED SLOTS_WEB_DEPS)
  # Asked at every configure, so a Debian update (a new set of libraries) is picked up at once.
  execute_process(
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/build-web-deps.sh" --prefix
    OUTPUT_VARIABLE SLOTS_WEB_DEPS
    ERROR_VARIABLE web_deps_error
    RESULT_VARIABLE web_deps_result
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
  if(NOT web_deps_result EQUAL 0)
    message(FATAL_ERROR "${web_deps_error}")
  endif()
endif()
if(NOT EXISTS "${SLOTS_WEB_DEPS}/.complete")
  message(FATAL_ERROR "SLOTS_WEB_DEPS (${SLOTS_WEB_DEPS}) is not a finished set of the browser's "
                      "libraries; make web-deps builds one")
endif()
message(STATUS "The browser's libraries: ${SLOTS_WEB_DEPS}")

# The toolchain searches only below its roots (CMAKE_FIND_ROOT_PATH_MODE_* ONLY), so the host's
# /usr stays out and the libraries' folder joins emscripten's sysroot as a root. pkg-config is
# pointed there alone for the same reason.
list(APPEND CMAKE_FIND_ROOT_PATH "${SLOTS_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${SLOTS_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${SLOTS_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# libc++ 13 in Debian's emscripten has C++20's coroutines only under their old experimental
# name; web-include/coroutine names them in std, and clang's warning that the experimental name
# goes away in LLVM 15 is for code that spells it, which ours does not.
include_directories(SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web-include")
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# Platform sources whose desktop form cannot run in a page, and their browser twins (in
# slots_web_platform below):
# - net/CurlHttpClient: libcurl on a worker thread. Twin: net/FetchHttpClient, the browser's
#   fetch, its answers arriving between frames.
# - ads/DesktopAdvertisingSdk: finishes a load on a worker thread after a delay. Twin:
#   ads/WebAdvertisingSdk, the same adverts with the delay as a timer on the frame loop.
# - device/DataFolderLock: flock on the data folder, which emscripten's file systems accept
#   without locking anything, so a second tab would play on the same store. Twin:
#   device/WebTabLock, the Web Locks API, one tab at a time.
# - device/DesktopDevice: reachability from the network interfaces (the page sees none) and an id
#   in a file. Twin: device/WebDevice, navigator.onLine, and the id kept in the store.
# A page has no threads (emscripten builds without -pthread here), so any std::thread fails
# when it starts; these are also the only platform sources that start one.
set(SLOTS_WEB_DESKTOP_ONLY
    net/CurlHttpClient.cpp
    ads/DesktopAdvertisingSdk.cpp
    device/DataFolderLock.cpp
    device/DesktopDevice.cpp)

# Takes the desktop-only sources out of a platform library built for the browser.
function(slots_web_drop_desktop_only target)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${SLOTS_WEB_DESKTOP_ONLY})
    list(REMOVE_ITEM sources "${SLOTS_ROOT}/src/platform/${source}")
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endfunction()

# The browser's twins of the platform services and the one entry a web program builds them
# from (platform/web/WebServices.h). Made by services.cmake right after slots_services, so it has
# the build's warnings. A program that links it gets the page's part of them (WebPlatform.js and
# the scripts it needs, as --pre-js in the order they build on each other) and the link options
# they need: the full file system (the store's folder is made and filled before main()).
function(slots_web_platform_library)
  set(platform "${SLOTS_ROOT}/src/platform")
  add_library(slots_web_platform STATIC
    ${platform}/device/WebDevice.cpp
    ${platform}/device/WebTabLock.cpp
    ${platform}/log/ConsoleLog.cpp
    ${platform}/net/FetchHttpClient.cpp
    ${platform}/store/WebStoreSync.cpp
    ${platform}/web/WebServices.cpp)
  target_link_libraries(slots_web_platform PUBLIC slots_services)
  set(scripts
    ${platform}/device/WebTabLock.js
    ${platform}/store/WebStoreSync.js
    ${platform}/net/FetchHttpClient.js
    ${platform}/web/WebPlatform.js)
  foreach(script ${scripts})
    target_link_options(slots_web_platform INTERFACE "SHELL:--pre-js ${script}")
  endforeach()
  target_link_options(slots_web_platform INTERFACE -sFORCE_FILESYSTEM=1)
  set_property(TARGET slots_web_platform PROPERTY INTERFACE_LINK_DEPENDS ${scripts})
endfunction()
