# The application shell: components, controls, forms built from stored descriptions, the
# application, on a display in memory.
add_executable(vcl_shell_tests
  ${CMAKE_CURRENT_LIST_DIR}/shell_component_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_form_builder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_naming_test.cpp
)
target_link_libraries(vcl_shell_tests PRIVATE vcl GTest::gtest_main)
gtest_discover_tests(vcl_shell_tests DISCOVERY_TIMEOUT 60)
