# Cross-building the 32-bit Windows program on Debian:
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
# (package g++-mingw-w64-i686-posix).
set(MINGW_TRIPLET_CPU i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
