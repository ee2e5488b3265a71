# The four compositing steps in the whole program, clicked through its selector on a display
# in memory, as the program's own tests run it (tests/support/headless_program).
add_executable(steps_tests
  ${CMAKE_CURRENT_LIST_DIR}/steps_harness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps_mask_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps_order_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps_resources_test.cpp
)
target_link_libraries(steps_tests PRIVATE headless_program pane_model GTest::gtest_main)
tb_embed_form(TARGET steps_tests NAME TFORM1 SOURCE ${PROJECT_SOURCE_DIR}/src/app/Unit1.form)
tb_embed_binary(TARGET steps_tests NAME MAINICON SOURCE ${PROJECT_SOURCE_DIR}/src/app/MAINICON.ico)
gtest_discover_tests(steps_tests DISCOVERY_TIMEOUT 60)
