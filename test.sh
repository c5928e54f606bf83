#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs the whole test suite headless.
#   ./test.sh              the ordinary build, in build/
#   ./test.sh --sanitize   AddressSanitizer, LeakSanitizer and UBSan, in build-sanitize/
#   ./test.sh --windows    the Windows program, its setup and zip, in build-windows/, tested under Wine
#   ./test.sh --web        the web page, in build-web/site/, tested in headless Chromium and Firefox
# The Windows and web builds come from Debian 13's own sources, in a Debian 13
# root that they make and keep (scripts/cross-root); they need root.
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
  --windows) exec scripts/windows/build-and-test ;;
  --web) exec scripts/web/build-and-test ;;
esac
scripts/deps.sh --tests

build=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  flags=(-DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize")
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
  # GCC 12's leak checker crashes in its own walk of the dynamic linker's
  # allocations, and of the threads' local storage, in some test binaries
  # (depending on how they are laid out). Both walks stay off: they only add
  # roots, so leaving them out can report more leaks, never hide one.
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:use_ld_allocations=0:use_tls=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # On X11 Qt 6.8's desktop services ask the settings portal a question at the
  # start and leave a few objects of it unfreed at the end (344 bytes, inside
  # Qt), which the leak checker reports in every run on a display. The
  # sanitizer run leaves the portal out; the ordinary run talks to the portals
  # of the tests' GNOME and Plasma sessions.
  export QT_NO_XDG_DESKTOP_PORTAL=1
elif [ -n "${1:-}" ]; then
  echo "usage: ./test.sh [--sanitize | --windows | --web]" >&2
  exit 2
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "${flags[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Each test runs once: a test that fails now and then is a fault to find.
exec ctest --test-dir "$build" --output-on-failure
