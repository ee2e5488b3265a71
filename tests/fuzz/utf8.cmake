# The font engine's UTF-8 decoder, against a decoder of its own, and text drawing with whatever
# it decodes.
tb_add_fuzzer(fuzz_utf8 ${CMAKE_CURRENT_LIST_DIR}/fuzz_utf8.cpp gdi)
