# The program as a user meets it (start-up, peak memory, idle processor time) beside a minimal
# SDL2 program, both run under an Xvfb server of the driver's own. The reference program is not
# a bench_* executable: scripts/bench.sh runs those, and bench_desktop runs it.
if(TARGET transparent-bitmap AND TARGET PkgConfig::SDL2 AND TARGET x11_client)
  add_executable(minimal_sdl ${CMAKE_CURRENT_LIST_DIR}/minimal_sdl.cpp)
  target_link_libraries(minimal_sdl PRIVATE PkgConfig::SDL2)

  add_executable(bench_desktop
    ${CMAKE_CURRENT_LIST_DIR}/startup_driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_process.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_wayland.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_x11.cpp)
  target_link_libraries(bench_desktop PRIVATE x11_client)
  target_compile_definitions(bench_desktop PRIVATE
    BENCH_PROGRAM="$<TARGET_FILE:transparent-bitmap>"
    BENCH_MINIMAL_SDL="$<TARGET_FILE:minimal_sdl>"
    BENCH_PICTURE_A="${PROJECT_SOURCE_DIR}/src/panes/A.bmp")
  add_dependencies(bench_desktop minimal_sdl transparent-bitmap)
endif()
