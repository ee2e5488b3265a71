# The reader of the window's text description, with the picture envelope inside it.
include(${PROJECT_SOURCE_DIR}/src/platform/vcl/readers/readers.cmake)
tb_add_fuzzer(fuzz_form_text ${CMAKE_CURRENT_LIST_DIR}/fuzz_form_text.cpp vcl_readers)
