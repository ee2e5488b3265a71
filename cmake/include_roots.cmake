# Each library names its headers from src, as in "platform/gdi/gdi.h", through an include root
# of its own in the build tree that holds its folder alone. A target sees the headers of the
# libraries it links and of no other, so an include that runs against the layers fails to
# build instead of passing unnoticed.
#
#   tb_include_root(gdi platform/gdi)                   src/platform/gdi as "platform/gdi/..."
#   tb_include_root(test_image support ${folder})      another folder, as "support/..."
include_guard(GLOBAL)

function(tb_include_root target name)
  set(folder ${PROJECT_SOURCE_DIR}/src/${name})
  if(ARGC GREATER 2)
    set(folder ${ARGV2})
  endif()
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  set(link ${root}/${name})
  if(NOT EXISTS ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
