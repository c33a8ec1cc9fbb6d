# The sounds: the baker's instruments checked on their own, and the baked files measured as a
# player hears them. Included from tests/CMakeLists.txt when the tools are built.

if(TARGET sound_synth)
  add_executable(sound_synth_tests ${CMAKE_CURRENT_LIST_DIR}/BellAliasTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/LoudnessTest.cpp)
  target_link_libraries(sound_synth_tests PRIVATE sound_synth GTest::gtest_main)
  gtest_discover_tests(sound_synth_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()

if(TARGET sound_check_parts)
  add_executable(sound_check_tests ${CMAKE_CURRENT_LIST_DIR}/MixesTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/RepeatsTest.cpp)
  target_link_libraries(sound_check_tests PRIVATE sound_check_parts GTest::gtest_main)
  gtest_discover_tests(sound_check_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()

if(TARGET sound_check AND TARGET assets)
  # Every figure of the README's "Sound" table, held to its target.
  add_test(NAME sound.baked_sounds_meet_their_targets
           COMMAND sound_check ${SLOTS_ASSET_DIR})
  set_tests_properties(sound.baked_sounds_meet_their_targets PROPERTIES TIMEOUT 300 LABELS slow)
endif()
