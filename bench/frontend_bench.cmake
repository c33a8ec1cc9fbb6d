# The front end measured in a real window: `cmake --build <build> --target measure_window`
# prints frame times, CPU share while spinning, start-up time and peak memory (software
# renderer, 1280x720, on a virtual display). Included from bench/CMakeLists.txt when present.
find_program(SLOTS_BENCH_XVFB Xvfb)
find_program(SLOTS_BENCH_XDOTOOL xdotool)
if(TARGET slots AND TARGET close_window AND SLOTS_BENCH_XVFB AND SLOTS_BENCH_XDOTOOL)
  add_custom_target(measure_window
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/measure_window.sh $<TARGET_FILE:slots>
            $<TARGET_FILE:close_window> 5
    DEPENDS slots close_window
    USES_TERMINAL
    COMMENT "Measuring the game in a window (about 40 s)")
endif()
