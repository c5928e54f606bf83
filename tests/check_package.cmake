# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package and checks what a distribution would: its files,
# its dependencies, its copyright file, its manual pages and its desktop files.
set(out ${BUILD_DIR}/package)
file(REMOVE_RECURSE ${out})
execute_process(COMMAND ${CPACK} -G DEB -B ${out} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages ${out}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${packages}")
endif()
execute_process(COMMAND dpkg-deb -c ${packages} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${packages}")
endif()
set(doc ./usr/share/doc/tamburekplus)
foreach(entry
    "-rwxr-xr-x root/root .* ./usr/bin/tamburekplus"
    "-rw-r--r-- root/root .* ./usr/share/applications/${APP_ID}.desktop"
    "-rw-r--r-- root/root .* ./usr/share/metainfo/${APP_ID}.metainfo.xml"
    "-rw-r--r-- root/root .* ./usr/share/icons/hicolor/128x128/apps/${APP_ID}.png"
    "-rw-r--r-- root/root .* ${doc}/copyright"
    "-rw-r--r-- root/root .* ${doc}/changelog.gz"
    "-rw-r--r-- root/root .* ./usr/share/man/man6/tamburekplus.6.gz"
    "-rw-r--r-- root/root .* ./usr/share/man/pl/man6/tamburekplus.6.gz"
    "-rw-r--r-- root/root .* ./usr/share/lintian/overrides/tamburekplus")
  if(NOT listing MATCHES "${entry}\n")
    message(FATAL_ERROR "missing or with the wrong owner or mode: ${entry}\n${listing}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -f ${packages} Depends Recommends Version OUTPUT_VARIABLE fields)
# Debian 13 renamed some libraries' packages for its 64-bit time (libqt6core6t64):
# the package names whichever this system has.
foreach(dependency libc6 "libqt6core6(t64)?" libqt6gui6 libqt6widgets6 libstdc\\+\\+6 libpulse0 libsndfile1
        fonts-liberation2 qt6-translations-l10n "pulseaudio \\| pipewire-pulse" sound-theme-freedesktop qt6-wayland)
  if(NOT fields MATCHES "[ ,]${dependency}[ ,\n]")
    message(FATAL_ERROR "the package does not depend on ${dependency}: ${fields}")
  endif()
endforeach()
if(NOT fields MATCHES "Version: 1.2\n")
  message(FATAL_ERROR "the package's version is not the program's: ${fields}")
endif()

set(tree ${out}/tree)
execute_process(COMMAND dpkg-deb -x ${packages} ${tree} RESULT_VARIABLE result)
file(READ ${tree}/usr/share/doc/tamburekplus/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
   OR NOT copyright MATCHES "\nFiles: \\*\nCopyright: [^\n]*TamburekPlus contributors\nLicense: GPL-3.0-or-later\n")
  message(FATAL_ERROR "the copyright file is not machine-readable or names another licence:\n${copyright}")
endif()
execute_process(COMMAND file ${tree}/usr/bin/tamburekplus OUTPUT_VARIABLE kind)
if(NOT kind MATCHES ", stripped")
  message(FATAL_ERROR "the binary is not stripped: ${kind}")
endif()

# The manual pages render without a single warning, in both languages, as man
# shows them on a UTF-8 terminal and under LANG=C, where the Polish letters
# fall back to their base letters instead of vanishing.
foreach(page man/man6/tamburekplus.6.gz man/pl/man6/tamburekplus.6.gz)
  foreach(lang C.UTF-8 C)
    execute_process(COMMAND env -i PATH=/usr/bin:/bin LANG=${lang} MANWIDTH=80 MAN_DISABLE_SECCOMP=1
                    man --warnings=w -l ${tree}/usr/share/${page}
                    RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
      message(FATAL_ERROR "${page} does not render cleanly under LANG=${lang}:\n${warnings}")
    endif()
    if(page MATCHES "/pl/")
      set(heading "SKŁADNIA")
      if(lang STREQUAL "C")
        set(heading "SKLADNIA")
      endif()
      if(NOT shown MATCHES "\n${heading}\n" OR NOT shown MATCHES "DIAGNOSTYKA")
        message(FATAL_ERROR "${page} under LANG=${lang} lacks its Polish letters or sections:\n${shown}")
      endif()
    endif()
    if(NOT shown MATCHES "tamburekplus\\.browser\\.debug=false")
      message(FATAL_ERROR "${page} does not say how to switch the debug line off:\n${shown}")
    endif()
  endforeach()
endforeach()

# The desktop entry and the metainfo, as installed.
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${tree}/usr/share/applications/${APP_ID}.desktop
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "error|warning")
  message(FATAL_ERROR "desktop-file-validate:\n${output}")
endif()
# English for every system, Polish where the system is Polish, as in the metainfo.
file(READ ${tree}/usr/share/applications/${APP_ID}.desktop entry)
foreach(key Name GenericName Comment Keywords)
  if(NOT entry MATCHES "\n${key}=[ -~]+\n" OR NOT entry MATCHES "\n${key}\\[pl\\]=[^\n]+\n")
    message(FATAL_ERROR "the desktop entry lacks an English ${key} or its Polish ${key}[pl]:\n${entry}")
  endif()
endforeach()
if(NOT entry MATCHES "\nComment\\[pl\\]=Nauka liczb od 0 do 6 na osi liczbowej\n")
  message(FATAL_ERROR "the Polish comment is not the metainfo's Polish summary:\n${entry}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${tree}/usr/share/metainfo/${APP_ID}.metainfo.xml
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[WE]: ")
  message(FATAL_ERROR "appstreamcli validate:\n${output}")
endif()
message(STATUS "package ${packages} holds the program, its entry, metainfo, icon, copyright, changelog and manuals")
