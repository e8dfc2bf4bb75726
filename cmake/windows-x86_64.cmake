# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, which
# std::thread and Qt need). Used for the static Qt and for kepler itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KEPLER_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KEPLER_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KEPLER_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KEPLER_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KEPLER_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
