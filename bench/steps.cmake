# The four steps through the whole program, click to present, against plain loops that make
# the same pictures.
add_executable(bench_steps ${CMAKE_CURRENT_LIST_DIR}/steps_bench.cpp)
target_link_libraries(bench_steps PRIVATE transparent_bitmap_app ui_headless benchmark::benchmark)
target_link_libraries(bench_steps PRIVATE embedded_data)
