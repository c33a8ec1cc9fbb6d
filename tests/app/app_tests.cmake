# Tests of the program and its SDL front end. Included from tests/CMakeLists.txt when present.

add_executable(app_tests ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp)
target_link_libraries(app_tests PRIVATE slots_app_cli GTest::gtest_main)
if(TARGET slots_sdl)
  target_sources(app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SdlInputTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/SdlBackendTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/SdlAdvertOverlayTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/StopFadeTest.cpp)
  target_include_directories(app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(app_tests PRIVATE slots_sdl)
endif()
gtest_discover_tests(app_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

if(TARGET slots_sdl)
  # Sessions recorded and replayed, headless and through the offscreen front end.
  add_executable(replay_tests ${CMAKE_CURRENT_LIST_DIR}/SessionReplayTest.cpp)
  target_link_libraries(replay_tests PRIVATE slots_test_support slots_sdl GTest::gtest_main)
  target_compile_definitions(replay_tests PRIVATE SLOTS_TEST_ASSET_DIR="${SLOTS_ASSET_DIR}")
  gtest_discover_tests(replay_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
  if(TARGET assets)
    add_dependencies(replay_tests assets)
  endif()
endif()

if(TARGET slots)
  add_executable(png_check ${CMAKE_CURRENT_LIST_DIR}/png_check.cpp)
  target_link_libraries(png_check PRIVATE slots_sdl)
  add_executable(readability_check ${CMAKE_CURRENT_LIST_DIR}/readability_check.cpp)
  target_link_libraries(readability_check PRIVATE slots_sdl payline_geometry)

  # The real SDL front end, offscreen: no display is needed.
  add_test(NAME app.screenshot_of_the_machine
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.sh $<TARGET_FILE:slots>
                   $<TARGET_FILE:png_check>)
  set_tests_properties(app.screenshot_of_the_machine PROPERTIES TIMEOUT 120 LABELS slow)

  # The real program killed at random instants while it plays by itself: nothing lost or made.
  # A short run here; the full 200 kills: cmake --build <build> --target kill_test_full
  add_executable(kill_test ${CMAKE_CURRENT_LIST_DIR}/kill_test.cpp)
  target_link_libraries(kill_test PRIVATE slots_test_support)
  add_test(NAME app.kill_test COMMAND kill_test $<TARGET_FILE:slots> 20 11)
  set_tests_properties(app.kill_test PROPERTIES TIMEOUT 300 LABELS slow)
  add_custom_target(kill_test_full
    COMMAND kill_test $<TARGET_FILE:slots> 200 2026 --every-kind
    DEPENDS kill_test slots USES_TERMINAL
    COMMENT "Killing the game 200 times while it plays")

  # 10,000 spins of automatic play with resident memory sampled:
  #   cmake --build <build> --target soak_run
  add_executable(soak ${CMAKE_CURRENT_LIST_DIR}/soak.cpp)
  target_link_libraries(soak PRIVATE slots_services)
  add_custom_target(soak_run
    COMMAND soak $<TARGET_FILE:slots> 10000
    DEPENDS soak slots USES_TERMINAL
    COMMENT "10,000 spins of automatic play, resident memory sampled")

  # --record, --replay and --report through the real program.
  add_test(NAME app.record_replay_report
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/replay_cli_test.sh $<TARGET_FILE:slots>)
  set_tests_properties(app.record_replay_report PROPERTIES TIMEOUT 300 LABELS slow)

  # Bad flags, missing folders and files, no display: a clear line and a non-zero exit.
  add_test(NAME app.refusals
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/refusal_test.sh $<TARGET_FILE:slots>)
  set_tests_properties(app.refusals PROPERTIES TIMEOUT 60 LABELS slow)

  # A real window on a virtual display, clicked like a player would.
  find_program(SLOTS_XVFB Xvfb)
  find_program(SLOTS_XDOTOOL xdotool)
  find_program(SLOTS_SQLITE3 sqlite3)
  if(SLOTS_SQLITE3)
    # Spoiled, unusable and busy stores through the real program: kept aside or refused.
    add_test(NAME app.bad_stores
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/bad_store_test.sh $<TARGET_FILE:slots>)
    set_tests_properties(app.bad_stores PROPERTIES TIMEOUT 120 LABELS slow)
    # slots --history on a played store, on one whose grid was edited, and on no store at all.
    add_test(NAME app.history
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/history_test.sh $<TARGET_FILE:slots>)
    set_tests_properties(app.history PROPERTIES TIMEOUT 120 LABELS slow)
    # A store held by another process while the game starts and while it plays: refused whole.
    add_test(NAME app.busy_store
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/busy_store_test.sh $<TARGET_FILE:slots>)
    set_tests_properties(app.busy_store PROPERTIES TIMEOUT 180 LABELS slow)
  endif()
  find_package(X11)
  if(X11_FOUND)
    # Closes a window the way a window manager's close button does.
    add_executable(close_window ${CMAKE_CURRENT_LIST_DIR}/close_window.cpp)
    target_link_libraries(close_window PRIVATE X11::X11)
  endif()
  if(SLOTS_XVFB AND SLOTS_XDOTOOL AND SLOTS_SQLITE3 AND TARGET close_window)
    add_test(NAME app.real_window_spin
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/real_window_test.sh $<TARGET_FILE:slots>
                     $<TARGET_FILE:close_window>)
    set_tests_properties(app.real_window_spin PROPERTIES TIMEOUT 600 LABELS window)
    add_test(NAME app.replay_of_a_window_session
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/replay_window_test.sh $<TARGET_FILE:slots>
                     $<TARGET_FILE:close_window>)
    set_tests_properties(app.replay_of_a_window_session PROPERTIES TIMEOUT 600 LABELS window)
    add_test(NAME app.real_window_adverts
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/advert_window_test.sh $<TARGET_FILE:slots>
                     $<TARGET_FILE:close_window>)
    set_tests_properties(app.real_window_adverts PROPERTIES TIMEOUT 600 LABELS window)
    add_test(NAME app.real_window_double_up
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/double_up_window_test.sh $<TARGET_FILE:slots>
                     $<TARGET_FILE:close_window>)
    set_tests_properties(app.real_window_double_up PROPERTIES TIMEOUT 600 LABELS window)
    # A stalled name lookup of the analytics host does not hold the game's end.
    add_library(stalled_lookup SHARED ${CMAKE_CURRENT_LIST_DIR}/../platform/net/StalledLookup.cpp)
    target_include_directories(stalled_lookup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
    target_link_libraries(stalled_lookup PRIVATE ${CMAKE_DL_LIBS})
    add_test(NAME app.stalled_lookup_window
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/stalled_lookup_window_test.sh $<TARGET_FILE:slots>
                     $<TARGET_FILE:close_window> $<TARGET_FILE:stalled_lookup>)
    set_tests_properties(app.stalled_lookup_window PROPERTIES TIMEOUT 600 LABELS window)
    # One egg-pick bonus game clicked through, its seed found with automatic play first.
    add_test(NAME app.real_window_bonus
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/bonus_window_test.sh $<TARGET_FILE:slots>
                     $<TARGET_FILE:close_window>)
    set_tests_properties(app.real_window_bonus PROPERTIES TIMEOUT 600 LABELS window)
  else()
    message(STATUS "app.real_window_spin not registered: it needs Xvfb, xdotool, sqlite3 and "
                   "the X11 headers (scripts/install-deps.sh installs them)")
  endif()
endif()

if(TARGET slots_sdl AND TARGET assets)
  # Pictures of every screen a player meets, drawn offscreen by the real front end:
  #   cmake --build <build> --target screen_tour_pictures   (into <build>/screens)
  add_executable(screen_tour ${CMAKE_CURRENT_LIST_DIR}/screen_tour.cpp)
  target_link_libraries(screen_tour PRIVATE slots_test_support slots_sdl)
  add_test(NAME app.screen_tour
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/screen_tour_test.sh $<TARGET_FILE:screen_tour>
                   ${SLOTS_ASSET_DIR} $<TARGET_FILE:png_check>
                   $<TARGET_FILE:readability_check>)
  set_tests_properties(app.screen_tour PROPERTIES TIMEOUT 300 LABELS slow)
  add_custom_target(screen_tour_pictures
    COMMAND $<TARGET_FILE:screen_tour> ${SLOTS_ASSET_DIR} ${CMAKE_BINARY_DIR}/screens/1280x720
    COMMAND $<TARGET_FILE:screen_tour> ${SLOTS_ASSET_DIR} ${CMAKE_BINARY_DIR}/screens/1600x720
            1600x720
    COMMAND $<TARGET_FILE:screen_tour> ${SLOTS_ASSET_DIR} ${CMAKE_BINARY_DIR}/screens/2400x1080
            2400x1080
    COMMAND $<TARGET_FILE:screen_tour> ${SLOTS_ASSET_DIR} ${CMAKE_BINARY_DIR}/screens/1024x768
            1024x768
    COMMAND $<TARGET_FILE:screen_tour> ${SLOTS_ASSET_DIR} ${CMAKE_BINARY_DIR}/screens/800x600
            800x600
    DEPENDS screen_tour assets
    COMMENT "Drawing every screen into ${CMAKE_BINARY_DIR}/screens")
endif()

if(TARGET slots_sdl AND TARGET assets)
  # Drawing only what changed against drawing everything, frame by frame, offscreen.
  add_executable(changed_drawing_tests ${CMAKE_CURRENT_LIST_DIR}/ChangedDrawingTest.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/DirtyRegionTest.cpp)
  target_link_libraries(changed_drawing_tests PRIVATE slots_test_support slots_sdl
                                                      GTest::gtest_main)
  add_dependencies(changed_drawing_tests assets)
  # The rectangle arithmetic alone is quick; the frame-by-frame comparisons draw whole screens.
  gtest_discover_tests(changed_drawing_tests DISCOVERY_TIMEOUT 60 TEST_FILTER "DirtyRegionTest.*"
                       PROPERTIES LABELS unit)
  gtest_discover_tests(changed_drawing_tests DISCOVERY_TIMEOUT 60 TEST_FILTER "-DirtyRegionTest.*"
                       PROPERTIES ENVIRONMENT "SLOTS_ASSET_DIR=${SLOTS_ASSET_DIR}" TIMEOUT 300
                                  LABELS slow)
endif()

if(TARGET assets)
  # The sounds the build baked, read back as a player's device would get them.
  add_executable(baked_sounds_tests ${CMAKE_CURRENT_LIST_DIR}/BakedSoundsTest.cpp)
  target_include_directories(baked_sounds_tests PRIVATE ${SLOTS_ROOT}/src)
  target_link_libraries(baked_sounds_tests PRIVATE slots_engine slots_sdl sound_meter GTest::gtest_main)
  add_dependencies(baked_sounds_tests assets)
  gtest_discover_tests(baked_sounds_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SLOTS_ASSET_DIR=${SLOTS_ASSET_DIR}" LABELS unit)

  # The asset folder check at start, against the folder the build baked.
  add_executable(baked_assets_tests ${CMAKE_CURRENT_LIST_DIR}/BakedAssetsTest.cpp)
  target_link_libraries(baked_assets_tests PRIVATE slots_game GTest::gtest_main)
  add_dependencies(baked_assets_tests assets)
  gtest_discover_tests(baked_assets_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SLOTS_ASSET_DIR=${SLOTS_ASSET_DIR}" LABELS unit)
endif()
