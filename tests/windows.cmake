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
