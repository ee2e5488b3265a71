# Building for arm64 on a Debian machine of another architecture, with Debian's cross compiler
# (crossbuild-essential-arm64) and the arm64 libraries that multiarch installs beside the
# machine's own. What the build runs of its own output (the tests, and the tests' listing
# after each is linked) goes through qemu, with the arm64 loader and libraries found in the
# machine's multiarch folders.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The pkg-config of the arm64 architecture reads /usr/lib/aarch64-linux-gnu/pkgconfig.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# No root path of its own: libraries and packages are found in the machine's folders, in their
# arm64 multiarch folder (/usr/lib/aarch64-linux-gnu), which CMake learns from the compiler;
# programs that the build runs are the machine's own.

# -L /: the loader named in the executables, /lib/ld-linux-aarch64.so.1, is libc6:arm64's,
# and it finds the libraries in /usr/lib/aarch64-linux-gnu by itself.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static -L /)
