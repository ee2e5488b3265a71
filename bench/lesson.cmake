# The lesson's four transfers on the program's pictures against SDL's colour-key blit, a plain
# loop and memcpy, in one process.
include(${PROJECT_SOURCE_DIR}/tools/embed.cmake)

if(TARGET PkgConfig::SDL2)
  add_executable(bench_lesson ${CMAKE_CURRENT_LIST_DIR}/lesson_bench.cpp)
  target_link_libraries(bench_lesson PRIVATE transparent_bitmap_app ui_headless benchmark::benchmark
                        PkgConfig::SDL2)
  # The plain loop at -O2, as the figure it stands for was taken, whatever the build type says.
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/lesson_bench.cpp PROPERTIES COMPILE_OPTIONS -O2)
  tb_embed_form(TARGET bench_lesson NAME TFORM1 SOURCE ${PROJECT_SOURCE_DIR}/src/app/Unit1.form)
endif()
