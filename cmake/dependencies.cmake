# The libraries the build needs, each found through pkg-config. A missing one stops the
# configuration with the Debian package that provides it, rather than with a link error later.
find_package(PkgConfig REQUIRED)

# tb_require_module(PREFIX MODULE PACKAGE): PkgConfig::PREFIX from MODULE, or a fatal error
# naming PACKAGE.
macro(tb_require_module prefix module package)
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
  if(NOT ${prefix}_FOUND)
    message(FATAL_ERROR "${prefix} (pkg-config module ${module}) not found: install ${package}")
  endif()
endmacro()

# The browser build has only SDL2 and FreeType, built for it from their Debian sources by
# scripts/web.sh, which points pkg-config at them: no font lookup, no X11, no PNG files.
if(EMSCRIPTEN)
  tb_require_module(FREETYPE freetype2 "FreeType built by scripts/web.sh")
  tb_require_module(SDL2 sdl2 "SDL2 built by scripts/web.sh")
  return()
endif()

tb_require_module(FREETYPE freetype2 libfreetype-dev)
if(TB_FONTCONFIG)
  tb_require_module(FONTCONFIG fontconfig libfontconfig-dev)
endif()
tb_require_module(SDL2 sdl2 libsdl2-dev)
if(TB_X11)
  tb_require_module(X11 x11 libx11-dev)
endif()
# PNG files are written by the icon's generator, which a cross build makes for the build
# machine instead, by the developer tools and by the tests.
if(NOT TB_HOST_TOOLS_STEP OR TB_DEVELOPER_TOOLS OR BUILD_TESTING OR TB_BENCH)
  tb_require_module(LIBPNG libpng libpng-dev)
endif()
# The Wayland backend: the client library, the protocols' descriptions and their scanner, the
# keymaps and the cursor themes' reader.
tb_require_module(WAYLAND_CLIENT wayland-client libwayland-dev)
tb_require_module(WAYLAND_SCANNER wayland-scanner libwayland-dev)
tb_require_module(WAYLAND_PROTOCOLS wayland-protocols wayland-protocols)
tb_require_module(XKBCOMMON xkbcommon libxkbcommon-dev)
tb_require_module(XCURSOR xcursor libxcursor-dev)

# The tests and the desktop benchmark drive the program through XTest; the tests are written
# with googletest.
if((BUILD_TESTING OR TB_BENCH) AND NOT TB_FUZZ)
  tb_require_module(XTST xtst libxtst-dev)
endif()
if(BUILD_TESTING AND NOT TB_FUZZ)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR "googletest not found: install googletest libgtest-dev libgmock-dev, "
                        "or configure with -DBUILD_TESTING=OFF to build only the program")
  endif()
endif()
