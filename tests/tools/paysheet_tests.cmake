# The pay sheet's computations, checked against the real reels and against a plain count.
# Included from tests/CMakeLists.txt when the tools are built.

if(TARGET slots_math)
  add_executable(paysheet_tests ${CMAKE_CURRENT_LIST_DIR}/ReelLawTest.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/LineWinsTest.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/BonusGamesTest.cpp)
  target_link_libraries(paysheet_tests PRIVATE slots_math slots_test_support GTest::gtest_main)
  gtest_discover_tests(paysheet_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()

if(TARGET slots-sim)
  # The real machine against the pay sheet: 10,000 spins at 20 lines in two jobs. Standard
  # errors at that size: line-win return 1.16 / sqrt(10^4) = 0.012 around 0.350 (so |z| <= 4
  # holds it to +-0.046), hit frequency 0.0041 around 0.214, standard deviation about 0.05
  # around 1.16, free-spin and bonus chances 0.00083 around 0.0069. A fixed seed makes the run
  # repeatable; the full check of every theme at 1, 10 and 20 lines is the sim_full_check target.
  add_test(NAME paysheet.simulator_agrees_with_the_pay_sheet
           COMMAND slots-sim --spins 10000 --lines 20 --bet 100 --theme 1 --seed 20261224
                   --jobs 2)
  set_tests_properties(paysheet.simulator_agrees_with_the_pay_sheet PROPERTIES TIMEOUT 600
                                                                        LABELS slow)
  # A command line it cannot use is refused with exit status 2.
  add_test(NAME paysheet.simulator_refuses_a_bad_command_line
           COMMAND sh -c "$<TARGET_FILE:slots-sim> --spins 10 --lines 21 --bet 100 --theme 1 --seed 1; test $? -eq 2")
  set_tests_properties(paysheet.simulator_refuses_a_bad_command_line PROPERTIES LABELS slow)
endif()
