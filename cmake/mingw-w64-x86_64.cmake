# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model).
# Everything is linked statically, so gridwell.exe needs no DLL beside it; executables
# built here (the tests) run under Wine through tools/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GRIDWELL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GRIDWELL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRIDWELL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GRIDWELL_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GRIDWELL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

get_filename_component(GRIDWELL_TOOLCHAIN_DIR "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
set(CMAKE_CROSSCOMPILING_EMULATOR "${GRIDWELL_TOOLCHAIN_DIR}/tools/wine-run.sh")
