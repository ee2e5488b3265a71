# Building data into the executable.
#
#   tb_embed_form(TARGET embedded_data NAME TFORM1 SOURCE Unit1.form)
#   tb_embed_binary(TARGET embedded_data NAME MAINICON SOURCE MAINICON.ico)
#
# Each adds to TARGET, an object library, a generated source file that registers the bytes
# under NAME for vcl::find_resource. An object library's files go into every executable that
# links it, whole: the linker would leave out a static library's member that nothing refers
# to. A form is embedded with its picture references resolved, and again whenever it or a BMP
# file it refers to changes.
include_guard(GLOBAL)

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
endmacro()

function(tb_embed_form)
  tb_embedded_source(${ARGN})
  add_custom_command(
    OUTPUT ${output}
    COMMAND embed_form form ${arg_NAME} ${source} ${output} ${output}.d
    DEPENDS embed_form ${source}
    DEPFILE ${output}.d
    COMMENT "Embedding ${arg_SOURCE} as ${arg_NAME}"
    VERBATIM)
endfunction()

function(tb_embed_binary)
  tb_embedded_source(${ARGN})
  add_custom_command(
    OUTPUT ${output}
    COMMAND embed_form binary ${arg_NAME} ${source} ${output}
    DEPENDS embed_form ${source}
    COMMENT "Embedding ${arg_SOURCE} as ${arg_NAME}"
    VERBATIM)
endfunction()
