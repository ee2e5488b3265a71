# The four compositing steps in the whole program, clicked through its selector on a display
# in memory, as the program's own tests run it (tests/support/headless_program).
add_executable(steps_tests
  ${CMAKE_CURRENT_LIST_DIR}/steps_harness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps_mask_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps_order_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps_resources_test.cpp
)
target_link_libraries(steps_tests PRIVATE headless_program pane_model GTest::gtest_main)
target_link_libraries(steps_tests PRIVATE embedded_data)
gtest_discover_tests(steps_tests DISCOVERY_TIMEOUT 60)
