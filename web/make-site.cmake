# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DSITE=... -DPAGE=... -DPROGRAM=... -DBELL=... -DFACES_LICENCE=... -P make-site.cmake
# Puts the program and the page's own files into SITE; the offline copy's
# version is a hash of them all, so a changed file makes a new copy.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${PROGRAM}.js ${PROGRAM}.wasm DESTINATION ${SITE})
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
file(COPY ${program_dir}/qtloader.js DESTINATION ${SITE})
file(COPY ${PAGE}/tamburek.js ${PAGE}/manifest.webmanifest ${PAGE}/icon-32.png ${PAGE}/icon-192.png
          ${PAGE}/icon-512.png ${PAGE}/icon-maskable-512.png DESTINATION ${SITE})
file(COPY_FILE ${BELL} ${SITE}/bell.oga)
# The faces built into the program are under the SIL Open Font License.
file(COPY_FILE ${FACES_LICENCE} ${SITE}/LICENCE-faces.txt)

# The main window in Qt's frame: 770 x 574 within a 1-pixel border and a
# title bar of 18 pixels, and a small margin around.
set(WINDOW_FRAME_WIDTH 780)
set(WINDOW_FRAME_HEIGHT 604)
configure_file(${PAGE}/index.html ${SITE}/index.html @ONLY)

file(GLOB site_files RELATIVE ${SITE} ${SITE}/*)
list(SORT site_files)
set(hashes "")
set(SITE_FILES "'./'")
foreach(file IN LISTS site_files)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
  string(APPEND SITE_FILES ", '${file}'")
endforeach()
string(SHA256 SITE_VERSION "${hashes}")
string(SUBSTRING ${SITE_VERSION} 0 12 SITE_VERSION)
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
