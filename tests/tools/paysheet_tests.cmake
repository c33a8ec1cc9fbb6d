# The pay sheet's computations, checked against the real reels and against a plain count.
# Included from tests/CMakeLists.txt when the tools are built.

if(TARGET slots_math)
  add_executable(paysheet_tests ${CMAKE_CURRENT_LIST_DIR}/ReelLawTest.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/LineWinsTest.cpp)
  target_link_libraries(paysheet_tests PRIVATE slots_math slots_test_support GTest::gtest_main)
  gtest_discover_tests(paysheet_tests DISCOVERY_TIMEOUT 60)
endif()
