# Tests of the platform services. Included from the tests' CMakeLists; SLOTS_ROOT is the
# repository root.
if(NOT TARGET GTest::gtest_main)
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
find_package(SQLite3 REQUIRED)

add_executable(platform_services_tests
  ${SLOTS_ROOT}/tests/platform/ads/DesktopAdvertisingSdkTest.cpp
  ${SLOTS_ROOT}/tests/platform/ads/WebAdvertisingSdkTest.cpp
  ${SLOTS_ROOT}/tests/platform/clock/ClockTest.cpp
  ${SLOTS_ROOT}/tests/platform/clock/DateTimeTest.cpp
  ${SLOTS_ROOT}/tests/platform/clock/EncodedInstantTest.cpp
  ${SLOTS_ROOT}/tests/platform/device/DataFolderTest.cpp
  ${SLOTS_ROOT}/tests/platform/device/DataFolderLockTest.cpp
  ${SLOTS_ROOT}/tests/platform/device/DesktopDeviceTest.cpp
  ${SLOTS_ROOT}/tests/platform/device/DeviceIdentifierTest.cpp
  ${SLOTS_ROOT}/tests/platform/log/CapturedLogTest.cpp
  ${SLOTS_ROOT}/tests/platform/log/LogTextTest.cpp
  ${SLOTS_ROOT}/tests/platform/log/StderrFileLogTest.cpp
  ${SLOTS_ROOT}/tests/platform/net/CurlHttpClientTest.cpp
  ${SLOTS_ROOT}/tests/platform/net/StalledLookup.cpp
  ${SLOTS_ROOT}/tests/platform/random/ScriptedRandomTest.cpp
  ${SLOTS_ROOT}/tests/platform/random/SystemRandomTest.cpp
  ${SLOTS_ROOT}/tests/platform/run/RunScopeTest.cpp
  ${SLOTS_ROOT}/tests/platform/settings/SettingsTest.cpp
  ${SLOTS_ROOT}/tests/platform/store/PrefsStoreTest.cpp
  ${SLOTS_ROOT}/tests/platform/store/PrefsStoreTransactionTest.cpp
  ${SLOTS_ROOT}/tests/platform/store/PrefsStoreBadInputTest.cpp
  ${SLOTS_ROOT}/tests/platform/store/PrefsStoreKeeperTest.cpp
  ${SLOTS_ROOT}/tests/support/FailingVfs.cpp
  ${SLOTS_ROOT}/tests/support/KilledChild.cpp
  ${SLOTS_ROOT}/tests/support/LoopbackHttpServer.cpp)
target_include_directories(platform_services_tests PRIVATE ${SLOTS_ROOT}/tests)
# SQLite is linked here too: one test reads the store's file directly to check its layout.
target_link_libraries(platform_services_tests PRIVATE
  slots_services GTest::gtest_main GTest::gmock SQLite::SQLite3 Threads::Threads)
gtest_discover_tests(platform_services_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

# The page's own logic in the browser's platform scripts (the order of the store's copies and
# what a refused one does, the tab lock, the fetch queue), run by node's test runner with
# stand-ins for IndexedDB, Web Locks and fetch; the browser itself is tested in a browser.
find_program(SLOTS_NODE node)
if(SLOTS_NODE)
  add_test(NAME platform.web_scripts
           COMMAND ${SLOTS_NODE} --test ${SLOTS_ROOT}/tests/platform/web/)
  set_tests_properties(platform.web_scripts PROPERTIES LABELS unit)
else()
  message(STATUS "node not found: the browser platform's script tests are left out")
endif()
