# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows start of the browser: the opener by its full path in the system
# folder, each argument read back by Windows' own splitter in a program started
# for real (a recording stand-in beside the test).
add_executable(argument_recorder argument_recorder_windows.cpp)
target_link_libraries(argument_recorder PRIVATE shell32)
tamburek_test(tst_systembrowser_windows)
target_link_libraries(tst_systembrowser_windows PRIVATE shell32)
add_dependencies(tst_systembrowser_windows argument_recorder)

# Polish whatever Windows' own language: Qt's words, the application's locale
# and what screen readers are told, under a Polish and an English Windows
# (Wine takes its language from the locale variables).
qt_add_executable(tst_polish tst_polish.cpp)
target_link_libraries(tst_polish PRIVATE test_support)
foreach(locale pl_PL en_US)
  add_test(NAME polish_under_${locale} COMMAND tst_polish)
  set_tests_properties(polish_under_${locale} PROPERTIES
    ENVIRONMENT "${OFFSCREEN};LANG=${locale}.UTF-8;LC_ALL=${locale}.UTF-8;TAMBUREK_SYSTEM_LOCALE=${locale}")
endforeach()

# The portable zip, unpacked and started under display scaling and dark mode,
# in a Wine session of its own (after scripts/windows/package).
add_test(NAME windows_looks COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/windows/looks_program.py
         ${PROJECT_BINARY_DIR}/TamburekPlus-${PROJECT_VERSION}-portable.zip ${CMAKE_CURRENT_BINARY_DIR}/windows_looks)
set_tests_properties(windows_looks PROPERTIES TIMEOUT 600 ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)

# The setup for the current user, for all users and both at once, and each
# uninstaller removing its own copy and nothing else (after scripts/windows/package).
add_test(NAME windows_setup COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows/check-setup ${PROJECT_BINARY_DIR})
set_tests_properties(windows_setup PROPERTIES TIMEOUT 600)

# The installed program under Wine, and what UI Automation reads of it.
include(windows/suite.cmake)
