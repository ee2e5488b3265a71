# Building data into the executable, and the generator of the program icon.
#
#   tb_embed_form(TARGET app NAME TFORM1 SOURCE Unit1.form)
#   tb_embed_binary(TARGET app NAME MAINICON SOURCE MAINICON.ico)
#
# Each adds to TARGET a generated source file that registers the bytes under NAME for
# vcl::find_resource. The file goes into the target itself, not into a library, because the
# linker leaves out a library's member that nothing refers to. A form is embedded with its
# picture references resolved, and again whenever it or a BMP file it refers to changes.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/../src/platform/vcl/readers/readers.cmake)

add_executable(embed_form ${CMAKE_CURRENT_LIST_DIR}/embed_form.cpp)
target_link_libraries(embed_form PRIVATE vcl_readers)
# Built for the browser, the generator runs under node with the host's files as its own,
# its code compiled at once (node's fetch takes no file names).
if(EMSCRIPTEN)
  target_link_options(embed_form PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
else()
  add_executable(make_icon ${CMAKE_CURRENT_LIST_DIR}/make_icon.cpp)
  target_link_libraries(make_icon PRIVATE PkgConfig::LIBPNG)
endif()

# Parses the arguments into arg_*, source and output, and adds the output to the target.
macro(tb_embedded_source)
  cmake_parse_arguments(arg "" "TARGET;NAME;SOURCE" "" ${ARGN})
  if(NOT arg_TARGET OR NOT arg_NAME OR NOT arg_SOURCE)
    message(FATAL_ERROR "${CMAKE_CURRENT_FUNCTION} needs TARGET, NAME and SOURCE")
  endif()
  cmake_path(ABSOLUTE_PATH arg_SOURCE OUTPUT_VARIABLE source)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${arg_TARGET}_resources)
  set(output ${folder}/${arg_NAME}.cpp)
  file(MAKE_DIRECTORY ${folder})
  target_sources(${arg_TARGET} PRIVATE ${output})
  target_link_libraries(${arg_TARGET} PRIVATE vcl_readers)
  set(embed_command embed_form)
  if(EMSCRIPTEN)
    set(embed_command ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:embed_form>)
  endif()
endmacro()

function(tb_embed_form)
  tb_embedded_source(${ARGN})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${embed_command} form ${arg_NAME} ${source} ${output} ${output}.d
    DEPENDS embed_form ${source}
    DEPFILE ${output}.d
    COMMENT "Embedding ${arg_SOURCE} as ${arg_NAME}"
    VERBATIM)
endfunction()

function(tb_embed_binary)
  tb_embedded_source(${ARGN})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${embed_command} binary ${arg_NAME} ${source} ${output}
    DEPENDS embed_form ${source}
    COMMENT "Embedding ${arg_SOURCE} as ${arg_NAME}"
    VERBATIM)
endfunction()
