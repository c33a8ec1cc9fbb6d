# Benchmark of the persisted store. Included from the benchmarks' CMakeLists; SLOTS_ROOT is the
# repository root.
find_package(benchmark REQUIRED)

add_executable(prefs_bench ${SLOTS_ROOT}/bench/PrefsStoreBench.cpp)
target_link_libraries(prefs_bench PRIVATE slots_services benchmark::benchmark)
