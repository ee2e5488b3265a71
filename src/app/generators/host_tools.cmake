# The host-tools step: this same project configured with TB_GENERATORS_ONLY for the build
# machine, with its own compiler and none of the target's flags or pkg-config, builds the
# generators; the build then runs them as imported executables. A cross build's environment
# (the target's CXXFLAGS, LDFLAGS and pkg-config search path) is left out of that step, since
# a flag for the target's processor would not build, and a library of the target's would not
# run, on the build machine.
include(ExternalProject)
set(TB_BUILD_CXX_COMPILER c++ CACHE STRING
    "The build machine's C++ compiler, for the generators of a cross build")

set(host_build ${CMAKE_CURRENT_BINARY_DIR}/host)
set(host_tools embed_form make_icon)
set(host_programs)
foreach(tool ${host_tools})
  list(APPEND host_programs ${host_build}/src/app/generators/${tool})
endforeach()

ExternalProject_Add(host_generators
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${host_build}
  CONFIGURE_COMMAND
    ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS
    --unset=PKG_CONFIG --unset=PKG_CONFIG_PATH --unset=PKG_CONFIG_LIBDIR
    --unset=PKG_CONFIG_SYSROOT_DIR
    ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G ${CMAKE_GENERATOR}
    -DTB_GENERATORS_ONLY=ON -DCMAKE_BUILD_TYPE=Release -DTB_WERROR=${TB_WERROR}
    -DCMAKE_CXX_COMPILER=${TB_BUILD_CXX_COMPILER}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${host_tools}
  INSTALL_COMMAND ""
  # Its own build knows when a generator's sources changed; asking it costs one look.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${host_programs}
  USES_TERMINAL_BUILD ON)

foreach(tool program IN ZIP_LISTS host_tools host_programs)
  add_executable(${tool} IMPORTED GLOBAL)
  # The build machine's own programs: a cross build's emulator is not for them, in the tests
  # that run them either.
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${program} CROSSCOMPILING_EMULATOR "")
  add_dependencies(${tool} host_generators)
endforeach()
