# The icon reader and the picture envelope's decoder.
include(${PROJECT_SOURCE_DIR}/src/platform/vcl/readers/readers.cmake)
tb_add_fuzzer(fuzz_icon ${CMAKE_CURRENT_LIST_DIR}/fuzz_icon.cpp vcl_readers)
