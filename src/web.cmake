# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The page's program: the faces the windows are designed in, built in as
# Debian ships them (their licence forbids a changed face the same name), in
# the folder that fontconfiguration_web.cpp adds them from.
# Debian 13 ships them in fonts-liberation, Debian 12 in fonts-liberation2.
if(NOT TAMBUREK_FACES_DIR)
  set(TAMBUREK_FACES_DIR /usr/share/fonts/truetype/liberation2)
  if(NOT EXISTS ${TAMBUREK_FACES_DIR}/LiberationSerif-Bold.ttf)
    set(TAMBUREK_FACES_DIR /usr/share/fonts/truetype/liberation)
  endif()
endif()
set(TAMBUREK_FACES_DIR ${TAMBUREK_FACES_DIR} PARENT_SCOPE)
set(web_faces LiberationSans-Regular.ttf LiberationSans-Bold.ttf
              LiberationSerif-Regular.ttf LiberationSerif-Bold.ttf)
set(web_face_files)
foreach(face IN LISTS web_faces)
  if(NOT EXISTS ${TAMBUREK_FACES_DIR}/${face})
    message(FATAL_ERROR "${TAMBUREK_FACES_DIR}/${face} is missing: install fonts-liberation (Debian 13) or fonts-liberation2")
  endif()
  configure_file(${TAMBUREK_FACES_DIR}/${face} ${CMAKE_CURRENT_BINARY_DIR}/faces/${face} COPYONLY)
  list(APPEND web_face_files ${CMAKE_CURRENT_BINARY_DIR}/faces/${face})
endforeach()
qt_add_resources(tamburek_core "faces" PREFIX "/faces" BASE ${CMAKE_CURRENT_BINARY_DIR}/faces
  FILES ${web_face_files})

# The program's errors end in its error box (errorbox.h): a page's program
# must be able to throw and catch them, which a WebAssembly build does only
# when asked (Qt's code around them needs no exceptions of its own).
target_compile_options(tamburek_core PUBLIC -fexceptions)
target_link_options(tamburek_core INTERFACE -fexceptions)

# The program ends as on the desktop (its main window closed, "Zakończ
# program" in the error box): the page is told, and says so, only where the
# runtime ends with main.
target_link_options(tamburek_core INTERFACE -sEXIT_RUNTIME=1)
