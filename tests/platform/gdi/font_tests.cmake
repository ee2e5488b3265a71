# The font engine's tests: UTF-8 decoding, metrics, font matching, the coverage loops and the
# faces themselves. They read the fonts installed on the machine (fonts-liberation2 and
# fonts-dejavu-core). Included from this folder's CMakeLists.txt; links the gdi library.
add_executable(gdi_font_tests
  ${CMAKE_CURRENT_LIST_DIR}/font_utf8_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_metrics_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_match_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_blit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_face_cache_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_face_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_draw_allocation_test.cpp
)
# The matching tests reach fontconfig directly, so they need its headers and FreeType's.
target_link_libraries(gdi_font_tests PRIVATE gdi PkgConfig::FREETYPE PkgConfig::FONTCONFIG
                      GTest::gtest_main)
gtest_discover_tests(gdi_font_tests DISCOVERY_TIMEOUT 60)
