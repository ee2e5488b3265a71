# Runs the program with no display and one argument: it must end with EXPECTED_CODE, print
# what matches EXPECTED_OUTPUT on standard output and, when it ends with 0, nothing on
# standard error.
#
#   cmake -DPROGRAM=... -DARGUMENT=--help -DEXPECTED_CODE=0 -DEXPECTED_OUTPUT=regex -P command_line.cmake
#
# EMULATOR, when given, runs a cross-built PROGRAM: its words come before the program's.
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${emulator} ${PROGRAM} ${ARGUMENT}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 20)
if(NOT code STREQUAL EXPECTED_CODE OR NOT out MATCHES "${EXPECTED_OUTPUT}"
   OR (code EQUAL 0 AND NOT err STREQUAL ""))
  message(FATAL_ERROR "${ARGUMENT}: exit code ${code}, standard output '${out}', "
                      "standard error '${err}'")
endif()
