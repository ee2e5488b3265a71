# The lesson's four transfers on the program's pictures against SDL's colour-key blit, a plain
# loop and memcpy, in one process.
if(TARGET PkgConfig::SDL2)
  add_executable(bench_lesson ${CMAKE_CURRENT_LIST_DIR}/lesson_bench.cpp)
  target_link_libraries(bench_lesson PRIVATE transparent_bitmap_app ui_headless benchmark::benchmark
                        PkgConfig::SDL2)
  # The plain loop at -O2, as the figure it stands for was taken, whatever the build type says.
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/lesson_bench.cpp PROPERTIES COMPILE_OPTIONS -O2)
  target_link_libraries(bench_lesson PRIVATE embedded_data)
endif()
