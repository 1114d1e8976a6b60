# The part of the two mingw-w64 toolchain files they share; each sets
# VANTRY_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR first. The posix thread
# variant of the compilers, which has std::thread and std::mutex (googletest
# needs them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${VANTRY_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTRY_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTRY_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VANTRY_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -O2 rather than -O3 for Release: GCC 12 at -O3 warns falsely (-Wrestrict)
# inside std::string, and warnings are errors in our code.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
