"""A keyboard and a mouse for a Wayland compositor, as real ones are: the keyboard uploads a
real xkb map (compiled from layout names by xkbcommon's own tool) and sends physical key codes
with the modifier state, the mouse presses any of its buttons. It speaks the Wayland protocol
itself (the compositor's virtual keyboard and virtual pointer extensions), so that nothing
between the test and the compositor builds a map of its own."""
import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time

# Linux input codes of the keys the tests press.
KEY = {
    "esc": 1, "1": 2, "2": 3, "3": 4, "4": 5, "5": 6, "6": 7, "7": 8, "8": 9, "9": 10, "0": 11,
    "tab": 15, "c": 46, "enter": 28, "space": 57, "shift": 42, "capslock": 58, "f8": 66, "f10": 68,
    "numlock": 69, "kp7": 71, "kp8": 72, "kp9": 73, "kp4": 75, "kp5": 76, "kp6": 77, "kp1": 79,
    "kp2": 80, "kp3": 81, "kp0": 82, "kpasterisk": 55, "kpenter": 96, "plus_it": 27, "alt": 56,
}
BUTTON = {"left": 0x110, "right": 0x111, "middle": 0x112}
# Modifier masks of xkb's evdev maps: Shift, Lock (Caps Lock), Mod2 (NumLock).
SHIFT, LOCK, NUMLOCK = 1, 2, 16


class Wayland:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2
        self.globals = {}
        self.buffer = b""
        self.registry = self.new_id()
        self.send(1, 1, "n", self.registry)  # wl_display.get_registry
        self.roundtrip()
        self.seat = self.bind("wl_seat", 1)
        keyboards = self.bind("zwp_virtual_keyboard_manager_v1", 1)
        pointers = self.bind("zwlr_virtual_pointer_manager_v1", 1)
        self.keyboard = self.new_id()
        self.send(keyboards, 0, "on", self.seat, self.keyboard)
        self.pointer = self.new_id()
        self.send(pointers, 0, "on", self.seat, self.pointer)
        self.mods = (0, 0, 0)
        self.start = time.monotonic()

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, signature, *args, fds=()):
        body = b""
        for kind, value in zip(signature, args):
            if kind in "uon":
                body += struct.pack("<I", value)
            elif kind == "i":
                body += struct.pack("<i", value)
            elif kind == "s":
                data = value.encode() + b"\0"
                body += struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)
        header = struct.pack("<II", obj, ((8 + len(body)) << 16) | opcode)
        if fds:
            self.sock.sendmsg([header + body],
                              [(socket.SOL_SOCKET, socket.SCM_RIGHTS, struct.pack("i" * len(fds), *fds))])
        else:
            self.sock.sendall(header + body)

    def roundtrip(self):
        callback = self.new_id()
        self.send(1, 0, "n", callback)  # wl_display.sync
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < (struct.unpack_from("<I", self.buffer, 4)[0] >> 16):
                chunk = self.sock.recv(65536)
                if not chunk:
                    raise RuntimeError("the compositor closed the connection")
                self.buffer += chunk
            obj, word = struct.unpack_from("<II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if obj == 1 and opcode == 0:  # wl_display.error
                _, code, length = struct.unpack_from("<III", body)
                raise RuntimeError(f"protocol error {code}: {body[12:12 + length - 1].decode()}")
            if obj == self.registry and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                version = struct.unpack_from("<I", body, 8 + length + (-length % 4))[0]
                self.globals[interface] = (name, version)
            if obj == callback:
                return

    def bind(self, interface, version):
        if interface not in self.globals:
            raise RuntimeError(f"the compositor offers no {interface}")
        new = self.new_id()
        self.send(self.registry, 0, "usun", self.globals[interface][0], interface, version, new)
        return new

    def now(self):
        return int((time.monotonic() - self.start) * 1000)

    def layout(self, name):
        """Uploads the map of a layout ("us", "it"), as a keyboard configured so would have."""
        text = subprocess.run(["xkbcli", "compile-keymap", "--layout", name],
                              capture_output=True, text=True, check=True).stdout.encode() + b"\0"
        with tempfile.TemporaryFile() as f:
            f.write(text)
            f.flush()
            self.send(self.keyboard, 0, "uhu", 1, f.fileno(), len(text), fds=[f.fileno()])
        self.modifiers(*self.mods)
        self.roundtrip()

    def modifiers(self, depressed=0, latched=0, locked=0):
        self.mods = (depressed, latched, locked)
        self.send(self.keyboard, 2, "uuuu", depressed, latched, locked, 0)

    def key(self, name, down):
        self.send(self.keyboard, 1, "uuu", self.now(), KEY[name], 1 if down else 0)

    def tap(self, name, shift=False, pause=0.08):
        """A key pressed and released, with Shift held around it when asked."""
        depressed, latched, locked = self.mods
        if shift:
            self.key("shift", True)
            self.modifiers(depressed | SHIFT, latched, locked)
        self.key(name, True)
        self.roundtrip()
        time.sleep(pause)
        self.key(name, False)
        if shift:
            self.key("shift", False)
            self.modifiers(depressed, latched, locked)
        self.roundtrip()
        time.sleep(pause)

    def hold(self, name, seconds):
        self.key(name, True)
        self.roundtrip()
        time.sleep(seconds)
        self.key(name, False)
        self.roundtrip()

    def press(self, x, y, width, height, button="left"):
        """A mouse button goes down at (x, y) of an output of width x height (logical pixels)."""
        for dx in (1, 0):  # the pointer comes to rest over the button, as a hand's does
            self.send(self.pointer, 1, "uuuuu", self.now(), x + dx, y, width, height)
            self.send(self.pointer, 4, "u", self.now())  # frame
            self.roundtrip()
            time.sleep(0.1)
        self.send(self.pointer, 2, "uuu", self.now(), BUTTON[button], 1)
        self.send(self.pointer, 4, "u", self.now())
        self.roundtrip()

    def move(self, x, y, width, height):
        """The pointer moves to (x, y) of an output of width x height (logical pixels), as an
        eye tracker or a head mouse moves it: no button."""
        self.send(self.pointer, 1, "uuuuu", self.now(), x, y, width, height)
        self.send(self.pointer, 4, "u", self.now())
        self.roundtrip()

    def release(self, button="left"):
        self.send(self.pointer, 2, "uuu", self.now(), BUTTON[button], 0)
        self.send(self.pointer, 4, "u", self.now())
        self.roundtrip()


def window_origin(title):
    """Where the compositor placed the window with this title, its contents' top left (AT-SPI
    gives places in the window only, on Wayland)."""
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree", "-r"], capture_output=True,
                                     text=True, check=True).stdout)
    nodes = [tree]
    while nodes:
        node = nodes.pop()
        if node.get("name") == title and node.get("pid"):
            # The container, then the window within it (below a floating window's title bar).
            inner = node.get("window_rect", {})
            return node["rect"]["x"] + inner.get("x", 0), node["rect"]["y"] + inner.get("y", 0)
        nodes += node.get("nodes", []) + node.get("floating_nodes", [])
    sys.exit(f"the compositor has no window {title!r}")
