# The four steps through the whole program, click to present, against plain loops that make
# the same pictures.
include(${PROJECT_SOURCE_DIR}/tools/embed.cmake)

add_executable(bench_steps ${CMAKE_CURRENT_LIST_DIR}/steps_bench.cpp)
target_link_libraries(bench_steps PRIVATE transparent_bitmap_app ui_headless benchmark::benchmark)
tb_embed_form(TARGET bench_steps NAME TFORM1 SOURCE ${PROJECT_SOURCE_DIR}/src/app/Unit1.form)
