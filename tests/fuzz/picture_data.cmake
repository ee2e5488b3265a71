# Picture.Data the whole way the program takes it: the envelope, the BMP file inside it, the
# graphics layer's bitmap made from it, and drawing that bitmap.
include(${PROJECT_SOURCE_DIR}/src/platform/vcl/readers/readers.cmake)
tb_add_fuzzer(fuzz_picture_data ${CMAKE_CURRENT_LIST_DIR}/fuzz_picture_data.cpp vcl_graphics)
