# The front end measured in real windows: `cmake --build <build> --target measure_window`
# prints frame times, CPU per frame while spinning, pixels drawn, start-up time and peak memory
# (software renderer on a virtual display, three window sizes, drawing what changed and drawing
# everything side by side). Included from bench/CMakeLists.txt when present.
find_program(SLOTS_BENCH_XVFB Xvfb)
find_program(SLOTS_BENCH_XDOTOOL xdotool)
if(TARGET slots AND TARGET close_window AND SLOTS_BENCH_XVFB AND SLOTS_BENCH_XDOTOOL)
  add_custom_target(measure_window
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/measure_window.sh $<TARGET_FILE:slots>
            $<TARGET_FILE:close_window> 5
    DEPENDS slots close_window
    USES_TERMINAL
    COMMENT "Measuring the game in windows of three sizes, two ways each (about 4 minutes)")
endif()
