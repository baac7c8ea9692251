# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix: the
# posix thread model, which std::thread and std::mutex need). Programs are linked statically
# (no MinGW runtime DLLs beside them) and run under Wine (wine64) for tests and tools that
# the build runs.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake ...
# scripts/test-windows does the whole cross build and its tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KOERSGOK_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${KOERSGOK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOERSGOK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KOERSGOK_MINGW_TRIPLET}-windres)

# Libraries and headers of the target only: MinGW's own tree (zlib of libz-mingw-w64-dev)
# and, when given, the folder where libraries built for Windows were installed.
set(CMAKE_FIND_ROOT_PATH /usr/${KOERSGOK_MINGW_TRIPLET} ${KOERSGOK_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KOERSGOK_WINDOWS_PREFIX)

# The runtime (libstdc++, libgcc, winpthread) inside each program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# Debian's wine64 package has no wine64 on the PATH; its loader lives in /usr/lib/wine.
find_program(KOERSGOK_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
# The top-level CMakeLists.txt wraps it with the build folder's own Wine prefix as the
# CMAKE_CROSSCOMPILING_EMULATOR.
