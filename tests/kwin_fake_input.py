# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Real pointer and keys for a program on KWin's Wayland session, where no X
# display carries them: KWin's fake-input protocol (org_kde_kwin_fake_input),
# the one it offers for testing and remote pointers, spoken over the Wayland
# socket directly (a handful of messages, so no binding library is needed).
# KWin offers it only to programs it trusts; the tests' own KWin
# (tests/kwin_wayland.py) trusts every client of its private session. The
# events go through KWin's input handling as a device's do: its focus, its
# window activation, its shortcuts.
import os
import socket
import struct

INTERFACE = "org_kde_kwin_fake_input"
# Requests of org_kde_kwin_fake_input, by their opcodes.
AUTHENTICATE, BUTTON, POINTER_MOTION_ABSOLUTE, KEYBOARD_KEY = 0, 2, 9, 10
# Linux input codes.
BUTTONS = {"1": 0x110, "3": 0x111}
KEYS = {"Tab": 15, "Left": 105, "Right": 106, "Up": 103, "Down": 108, "Home": 102, "End": 107, "Prior": 104,
        "Next": 109, "space": 57, "Return": 28, "Escape": 1, "alt": 56, "shift": 42, "F4": 62}


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def fixed(value):
    return struct.pack("=i", int(value * 256))


class FakeInput:
    def __init__(self, display):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(os.path.join(os.environ["XDG_RUNTIME_DIR"], display))
        self.next_id = 2
        self.registry = self.new_id()
        self.send(1, 1, struct.pack("=I", self.registry))   # wl_display.get_registry
        globals_ = {}
        for sender, opcode, body in self.round_trip():
            if sender == self.registry and opcode == 0:      # wl_registry.global
                name, length = struct.unpack_from("=II", body)
                interface = body[8:8 + length - 1].decode()
                version = struct.unpack_from("=I", body, 8 + length + (-length % 4))[0]
                globals_[interface] = (name, version)
        if INTERFACE not in globals_:
            raise RuntimeError("the compositor offers no %s" % INTERFACE)
        name, version = globals_[INTERFACE]
        self.device = self.new_id()
        self.send(self.registry, 0, struct.pack("=I", name) + string(INTERFACE)
                  + struct.pack("=II", min(version, 4), self.device))   # wl_registry.bind
        self.send(self.device, AUTHENTICATE, string("TamburekPlus tests") + string("a user's pointer and keys in the tests"))
        self.round_trip()

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, sender, opcode, body):
        self.socket.sendall(struct.pack("=II", sender, (8 + len(body)) << 16 | opcode) + body)

    def round_trip(self):
        """Every event until the compositor has handled what was sent (wl_display.sync)."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("=I", callback))
        events, data = [], b""
        while True:
            while len(data) >= 8:
                sender, word = struct.unpack_from("=II", data)
                size = word >> 16
                if len(data) < size:
                    break
                body, data = data[8:size], data[size:]
                if sender == 1 and word & 0xffff == 0:        # wl_display.error
                    raise RuntimeError("the compositor refused a request: %r" % body)
                if sender == callback:
                    return events
                events.append((sender, word & 0xffff, body))
            chunk = self.socket.recv(65536)
            if not chunk:
                raise RuntimeError("the compositor closed the connection")
            data += chunk

    def move(self, x, y):
        self.send(self.device, POINTER_MOTION_ABSOLUTE, fixed(x) + fixed(y))
        self.round_trip()

    def click(self, x, y, button="1"):
        self.move(x, y)
        for state in (1, 0):
            self.send(self.device, BUTTON, struct.pack("=II", BUTTONS[button], state))
        self.round_trip()

    def key(self, combination):
        """A key or a combination as xdotool names it ("alt+F4", "shift+Tab")."""
        codes = [KEYS[name] for name in combination.split("+")]
        for code in codes:
            self.send(self.device, KEYBOARD_KEY, struct.pack("=II", code, 1))
        for code in reversed(codes):
            self.send(self.device, KEYBOARD_KEY, struct.pack("=II", code, 0))
        self.round_trip()

    def close(self):
        self.socket.close()
