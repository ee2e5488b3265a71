# The readers of stored bytes, and the description and icon built into the program, embedded
# here by the same build step.
get_filename_component(readers_source_root "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
include(${readers_source_root}/tools/embed.cmake)

add_executable(vcl_readers_tests
  ${CMAKE_CURRENT_LIST_DIR}/embedded_resources_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_text_reader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icon_reader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_data_test.cpp)
target_compile_definitions(vcl_readers_tests PRIVATE TB_SOURCE_DIR="${readers_source_root}")
target_link_libraries(vcl_readers_tests PRIVATE vcl_readers GTest::gtest_main)
tb_embed_form(TARGET vcl_readers_tests NAME TFORM1 SOURCE ${readers_source_root}/src/app/Unit1.form)
tb_embed_binary(TARGET vcl_readers_tests NAME MAINICON
  SOURCE ${readers_source_root}/src/app/MAINICON.ico)
gtest_discover_tests(vcl_readers_tests)

add_test(NAME make_icon_draws_the_committed_icon
  COMMAND make_icon --check ${readers_source_root}/src/app/MAINICON.ico)
