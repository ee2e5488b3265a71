# The readers of stored bytes: the window's text description, the picture envelope, BMP
# pictures, icons, and the table of data built into the executable. Pure functions over bytes
# on the standard library and the base library alone, so the build tools can use them too.
include_guard(GLOBAL)

add_library(vcl_readers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/bmp_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_text_lexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_text_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icon_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource.cpp)
include(${PROJECT_SOURCE_DIR}/cmake/include_roots.cmake)
tb_include_root(vcl_readers platform/vcl/readers)
# A build of the generators alone comes here without the layers' list.
if(NOT TARGET base)
  add_subdirectory(${PROJECT_SOURCE_DIR}/src/platform/base ${PROJECT_BINARY_DIR}/src/platform/base)
endif()
target_link_libraries(vcl_readers PUBLIC base)
