# The program as a static site, in site/ of the build tree: index.html, the program's .js and
# .wasm, and its .data, the font files it draws with, packed at the paths the graphics layer's
# table of fonts names (the same files, so the same metrics and pixels, as on the desktop).
set(tb_site ${PROJECT_BINARY_DIR}/site)
set_target_properties(transparent-bitmap PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${tb_site}
                                                    SUFFIX .js)

# The window's font (Arial's stand-in, in its four styles) and the message boxes'.
set(tb_site_fonts
    /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(tb_site_font_options)
foreach(font IN LISTS tb_site_fonts)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: install fonts-liberation2 and fonts-dejavu-core")
  endif()
  list(APPEND tb_site_font_options "SHELL:--preload-file ${font}@${font}")
endforeach()

# ASYNCIFY lets the message loop and the modal boxes block as on the desktop: each wait hands
# the page back to the browser. Its stack holds the calls between main and the innermost wait
# (a box's loop inside a handler inside the main loop). EXIT_RUNTIME: the page learns when the
# program has ended.
target_link_options(transparent-bitmap PRIVATE
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=web
  ${tb_site_font_options})
set_property(TARGET transparent-bitmap APPEND PROPERTY LINK_DEPENDS ${tb_site_fonts})

configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${tb_site}/index.html COPYONLY)
# The program's icon is the site's.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/MAINICON.ico ${tb_site}/favicon.ico COPYONLY)
