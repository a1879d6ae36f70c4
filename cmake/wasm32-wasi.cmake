# Cross build for WebAssembly (wasm32-wasi) with Debian's clang-19, lld-19, wasi-libc and
# the wasm32 libc++. The web page and gridwell-trace.wasm are built with it; node's WASI
# runs the latter as CMake's emulator, so CTest runs the trace tests through it.
set(CMAKE_SYSTEM_NAME WASI)  # described in Platform/WASI.cmake beside this file
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(GRIDWELL_WASM_TRIPLE wasm32-wasi)

set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_AR llvm-ar-19)
set(CMAKE_RANLIB llvm-ranlib-19)
set(CMAKE_C_COMPILER_TARGET ${GRIDWELL_WASM_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${GRIDWELL_WASM_TRIPLE})
set(CMAKE_SYSROOT /usr)

# The wasm libc++abi has no exception runtime.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld")
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../tools/wasi-run.mjs)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
