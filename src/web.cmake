# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The page's program: the faces the windows are designed in, built in as
# Debian ships them (their licence forbids a changed face the same name), in
# the folder that fontconfiguration_web.cpp adds them from.
set(TAMBUREK_FACES_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Where the Liberation 2 faces are (Debian's fonts-liberation2)")
set(web_faces LiberationSans-Regular.ttf LiberationSans-Bold.ttf
              LiberationSerif-Regular.ttf LiberationSerif-Bold.ttf)
set(web_face_files)
foreach(face IN LISTS web_faces)
  if(NOT EXISTS ${TAMBUREK_FACES_DIR}/${face})
    message(FATAL_ERROR "${TAMBUREK_FACES_DIR}/${face} is missing: install fonts-liberation2")
  endif()
  configure_file(${TAMBUREK_FACES_DIR}/${face} ${CMAKE_CURRENT_BINARY_DIR}/faces/${face} COPYONLY)
  list(APPEND web_face_files ${CMAKE_CURRENT_BINARY_DIR}/faces/${face})
endforeach()
qt_add_resources(tamburek_core "faces" PREFIX "/faces" BASE ${CMAKE_CURRENT_BINARY_DIR}/faces
  FILES ${web_face_files})
