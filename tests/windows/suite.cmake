# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole program under Wine, from the setup that scripts/windows/package
# makes in the build folder (run it before CTest): each test a private Xvfb, a
# fresh Wine prefix and Wine's own desktop of its own, in its folder here.
# Included from the tests' Windows CMake file; CTest runs in the Debian 13 root.
set(TAMBUREK_SETUP "${CMAKE_BINARY_DIR}/TamburekPlus-${PROJECT_VERSION}-setup.exe")
foreach(test installed_program uia_program)
  add_test(NAME windows_${test}
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/${test}.py ${TAMBUREK_SETUP}
                   ${CMAKE_CURRENT_BINARY_DIR}/windows_${test})
  set_tests_properties(windows_${test} PROPERTIES TIMEOUT 600 ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endforeach()
