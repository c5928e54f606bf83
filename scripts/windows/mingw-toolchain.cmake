# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64. The -posix
# compilers are named outright: the win32-threads flavour lacks std::thread
# and std::mutex, and the alternatives may point at either.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TAMBUREK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAMBUREK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAMBUREK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TAMBUREK_MINGW}-windres)
set(CMAKE_AR /usr/bin/${TAMBUREK_MINGW}-gcc-ar-posix)
set(CMAKE_RANLIB /usr/bin/${TAMBUREK_MINGW}-gcc-ranlib-posix)

# Libraries, headers and CMake packages come from the MinGW sysroot and from
# the prefixes named in CMAKE_PREFIX_PATH (the cross-built Qt), never from the
# build machine; programs (moc, rcc, uic) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${TAMBUREK_MINGW})
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_PREFIX_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The build machine's pkg-config would hand out Linux headers and libraries.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/${TAMBUREK_MINGW}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
