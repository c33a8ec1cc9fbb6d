# The platform services: persisted store, clock, random numbers, log, settings, device facts,
# the advert networks and HTTP.
# Included from src/CMakeLists.txt; SLOTS_ROOT is the repository root.
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
if(NOT SLOTS_TARGET STREQUAL "web")
  find_package(CURL REQUIRED)
endif()

add_library(slots_services STATIC
  ${SLOTS_ROOT}/src/platform/Services.cpp
  ${SLOTS_ROOT}/src/platform/ads/AdvertEventQueue.cpp
  ${SLOTS_ROOT}/src/platform/ads/DesktopAdvertisingSdk.cpp
  ${SLOTS_ROOT}/src/platform/ads/FakeAdvertisingSdk.cpp
  ${SLOTS_ROOT}/src/platform/ads/HouseAdvertNetwork.cpp
  ${SLOTS_ROOT}/src/platform/ads/WebAdvertisingSdk.cpp
  ${SLOTS_ROOT}/src/platform/clock/DateTime.cpp
  ${SLOTS_ROOT}/src/platform/clock/EncodedInstant.cpp
  ${SLOTS_ROOT}/src/platform/clock/SettableClock.cpp
  ${SLOTS_ROOT}/src/platform/clock/SystemClock.cpp
  ${SLOTS_ROOT}/src/platform/device/DataFolder.cpp
  ${SLOTS_ROOT}/src/platform/device/DataFolderLock.cpp
  ${SLOTS_ROOT}/src/platform/device/DeviceIdentifier.cpp
  ${SLOTS_ROOT}/src/platform/device/DesktopDevice.cpp
  ${SLOTS_ROOT}/src/platform/log/CapturedLog.cpp
  ${SLOTS_ROOT}/src/platform/log/LogText.cpp
  ${SLOTS_ROOT}/src/platform/log/StderrFileLog.cpp
  ${SLOTS_ROOT}/src/platform/net/CurlHttpClient.cpp
  ${SLOTS_ROOT}/src/platform/random/ScriptedRandom.cpp
  ${SLOTS_ROOT}/src/platform/random/SystemRandom.cpp
  ${SLOTS_ROOT}/src/platform/run/RunScope.cpp
  ${SLOTS_ROOT}/src/platform/run/RunValue.cpp
  ${SLOTS_ROOT}/src/platform/settings/Settings.cpp
  ${SLOTS_ROOT}/src/platform/settings/WebAddress.cpp
  ${SLOTS_ROOT}/src/platform/store/PrefsStore.cpp
  ${SLOTS_ROOT}/src/platform/store/PrefsStoreGames.cpp
  ${SLOTS_ROOT}/src/platform/store/StoreFileLock.cpp)
target_include_directories(slots_services PUBLIC ${SLOTS_ROOT}/src)
target_compile_features(slots_services PUBLIC cxx_std_20)
# SQLite and libcurl stay private: nothing above the platform layer may see their headers.
target_link_libraries(slots_services PRIVATE SQLite::SQLite3 PUBLIC Threads::Threads)
if(SLOTS_TARGET STREQUAL "web")
  slots_web_drop_desktop_only(slots_services)
  slots_web_platform_library()
else()
  target_link_libraries(slots_services PRIVATE CURL::libcurl)
endif()
