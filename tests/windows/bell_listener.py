# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints "bell" for each ring of the bell of the X display in DISPLAY, as XKB's
# BellNotify events tell it, after a first line "listening". libX11 through
# ctypes: python3-xlib has no XKB. A process of its own, so that the display's
# end ends it and not the test.
import ctypes
import os
import sys

XKB_USE_CORE_KBD = 0x0100
XKB_BELL_NOTIFY = 8
XKB_BELL_NOTIFY_MASK = 1 << 8


def main():
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
    x.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(os.environ["DISPLAY"].encode())
    if not display:
        sys.exit("bell_listener: cannot open the display")
    opcode, event, error, major, minor = (ctypes.c_int() for _ in range(5))
    major.value, minor.value = 1, 0
    if not x.XkbQueryExtension(display, *(ctypes.byref(v) for v in (opcode, event, error, major, minor))):
        sys.exit("bell_listener: the display has no XKB")
    x.XkbSelectEvents(display, XKB_USE_CORE_KBD, XKB_BELL_NOTIFY_MASK, XKB_BELL_NOTIFY_MASK)
    x.XFlush(display)
    print("listening", flush=True)
    buffer = ctypes.create_string_buffer(192)   # an XEvent
    while True:
        x.XNextEvent(display, buffer)
        kind = ctypes.c_int.from_buffer(buffer, 0).value
        xkb_type = ctypes.c_int.from_buffer(buffer, 40).value   # XkbAnyEvent's xkb_type on 64 bits
        if kind == event.value and xkb_type == XKB_BELL_NOTIFY:
            print("bell", flush=True)


if __name__ == "__main__":
    main()
