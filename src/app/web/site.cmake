# The program as a static site: index.html, the program's .js and .wasm, and its .data, the font
# files it draws with, packed at the paths the graphics layer's table of fonts names (the same
# files, so the same metrics and pixels, as on the desktop).
#
#   tb_web_site(TARGET target FOLDER folder)
#
# makes the executable `target` such a site in `folder`; the program's is site/ of the build tree.

function(tb_web_site)
  cmake_parse_arguments(arg "" "TARGET;FOLDER" "" ${ARGN})
  # The faces the program draws with, and no others (each is a fifth of the site): the
  # window's font, Arial bold italic, whose stand-in is Liberation Sans, and the message boxes'
  # DejaVu Sans.
  set(fonts ${TB_FONT_FOLDER}/liberation2/LiberationSans-BoldItalic.ttf
            ${TB_FONT_FOLDER}/dejavu/DejaVuSans.ttf)
  set_target_properties(${arg_TARGET} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${arg_FOLDER}
                        OUTPUT_NAME transparent-bitmap SUFFIX .js)
  set(font_options)
  foreach(font IN LISTS fonts)
    if(NOT EXISTS ${font})
      message(FATAL_ERROR "${font} is missing: install fonts-liberation2 and fonts-dejavu-core")
    endif()
    list(APPEND font_options "SHELL:--preload-file ${font}@${font}")
  endforeach()
  # ASYNCIFY lets the message loop and the modal boxes block as on the desktop: each wait hands
  # the page back to the browser. Its stack holds the calls between main and the innermost
  # wait (a box's loop inside a handler inside the main loop). The memory grows as the program
  # needs, some 20 MB, to a bound. EXIT_RUNTIME: the page learns when the program has ended.
  target_link_options(${arg_TARGET} PRIVATE
    -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=256MB -sEXIT_RUNTIME=1 -sENVIRONMENT=web
    ${font_options})
  set_property(TARGET ${arg_TARGET} APPEND PROPERTY LINK_DEPENDS ${fonts})
  configure_file(${PROJECT_SOURCE_DIR}/src/app/web/index.html ${arg_FOLDER}/index.html COPYONLY)
  # The program's icon is the site's.
  configure_file(${PROJECT_SOURCE_DIR}/src/app/MAINICON.ico ${arg_FOLDER}/favicon.ico COPYONLY)
endfunction()

tb_web_site(TARGET transparent-bitmap FOLDER ${PROJECT_BINARY_DIR}/site)
