# Runs the program with no display named: it must say so in one line on standard error,
# print nothing else, and end with exit code 1.
#
#   cmake -DPROGRAM=path/to/transparent-bitmap -P without_display.cmake
#
# EMULATOR, when given, runs a cross-built PROGRAM: its words come before the program's.
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${emulator} ${PROGRAM}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 20)
string(REGEX MATCHALL "\n" lines "${err}")
list(LENGTH lines line_count)
if(NOT code EQUAL 1 OR NOT out STREQUAL "" OR NOT line_count EQUAL 1)
  message(FATAL_ERROR "exit code ${code}, standard output '${out}', standard error '${err}'")
endif()
message(STATUS "said: ${err}")
