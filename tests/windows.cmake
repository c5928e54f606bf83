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
