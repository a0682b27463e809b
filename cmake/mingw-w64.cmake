# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the -posix thread model: std::thread,
# std::mutex). Programs (moc, rcc, ninja) come from the build machine; libraries, headers and CMake
# packages only from the MinGW root and from the prefixes in TESSALINE_WIN_ROOTS (the Windows Qt).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${TESSALINE_WIN_ROOTS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Seen by try_compile's inner projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSALINE_WIN_ROOTS)
