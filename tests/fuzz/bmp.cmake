# The BMP reader: every input must decode or be refused with an error, and never be read
# past its end.
tb_add_fuzzer(fuzz_bmp fuzz_bmp.cpp vcl_graphics)
