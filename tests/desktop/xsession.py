"""A private X desktop for one test run: Xvfb, a window manager (openbox, or xfwm4), a D-Bus
session with the accessibility bus, and the program under test, all ended when the run ends.

Also the X side of the tests: real input through XTest (python-xlib, one connection for the
whole run rather than a process per event), the screen's pixels (the root window read by
ImageMagick's import, or a part of it through Xlib), the program's top-level windows as the
window manager manages them, and round trips that tell when the window manager and the program
have handled every event sent before.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import xml.etree.ElementTree as ET

import numpy as np
from Xlib import X, XK, display, error, protocol
from Xlib.ext import xtest

# Every program started here gets SIGKILL when the driver dies (a CTest timeout kills the
# driver with SIGKILL, which leaves no chance to clean up otherwise).
_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL("libc.so.6", use_errno=True)


def _die_with_parent():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


class SessionError(Exception):
    pass


def wait_until(what, condition, timeout, interval=0.02):
    """Polls condition() until it returns something true; raises SessionError naming
    `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise SessionError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def _openbox_config(path):
    """The system's openbox configuration with the theme and every mouse binding of the
    windows kept, but no key binding except Alt+F4 and no menu on the root window, so that
    random keys and clicks reach nothing but the program."""
    ns = "http://openbox.org/3.4/rc"
    ET.register_namespace("", ns)
    tree = ET.parse("/etc/xdg/openbox/rc.xml")
    root = tree.getroot()
    keyboard = root.find(f"{{{ns}}}keyboard")
    for bind in list(keyboard.findall(f"{{{ns}}}keybind")):
        if bind.get("key") != "A-F4":
            keyboard.remove(bind)
    chain = keyboard.find(f"{{{ns}}}chainQuitKey")
    if chain is not None:
        keyboard.remove(chain)
    mouse = root.find(f"{{{ns}}}mouse")
    for context in list(mouse.findall(f"{{{ns}}}context")):
        if context.get("name") in ("Root", "Desktop"):
            mouse.remove(context)
    tree.write(path, xml_declaration=True, encoding="UTF-8")


# The window managers a session can run.
WINDOW_MANAGERS = ("openbox", "xfwm4")


class Window:
    """One top-level window of the program as the X server and the window manager see it.
    Rectangles are (x, y, width, height) in screen pixels."""

    def __init__(self, xid, title, client, frame, override, kind=""):
        self.xid = xid
        self.title = title
        self.client = client
        self.frame = frame
        self.override = override
        self.kind = kind  # the window type the program gave it, such as POPUP_MENU

    def __repr__(self):
        kind = "window" if not self.override else (self.kind or "unmanaged window")
        return f"{kind} {self.title!r} frame {self.frame} client {self.client}"


class XSession:
    def __init__(self, width, height, scale, workdir, wm="openbox"):
        if wm not in WINDOW_MANAGERS:
            raise SessionError(f"no such window manager here: {wm} (one of {WINDOW_MANAGERS})")
        self.wm = wm
        self.width = width
        self.height = height
        self.scale = scale
        self.workdir = workdir
        self.procs = []
        self.program = None
        self.program_log = None
        self.display = None
        self.env = None
        self.events = 0  # X input events sent
        self.last_press = 0.0
        self.unmapped = set()  # watched windows seen hidden or destroyed
        self.overrides = set()  # mapped windows that bypass the window manager
        self.probe = None  # a window of ours that the window manager is asked about in wm_sync
        self.runtime = tempfile.mkdtemp(prefix="settings-desktop-")
        os.chmod(self.runtime, 0o700)

    # ---- start and stop -------------------------------------------------------------

    def _spawn(self, argv, **kw):
        proc = subprocess.Popen(argv, preexec_fn=_die_with_parent, env=kw.pop("env", self.env),
                                **kw)
        self.procs.append(proc)
        return proc

    def start(self):
        for tool in ("Xvfb", self.wm, "dbus-daemon", "import"):
            if not shutil.which(tool):
                raise SessionError(f"{tool} is not installed: run scripts/deps.sh")
        read_fd, write_fd = os.pipe()
        xvfb_log = open(os.path.join(self.workdir, "xvfb.log"), "w")
        self._spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                     f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_fd,), stdout=xvfb_log, stderr=subprocess.STDOUT,
                    env=dict(os.environ))
        os.close(write_fd)
        # Xvfb writes the number, then a newline; it gives up if the pipe closes between.
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_fd], [], [], 1)
            if ready:
                chunk = os.read(read_fd, 64)
                if not chunk:
                    break
                number += chunk
        os.close(read_fd)
        number = number.decode().strip()
        if not number.isdigit():
            raise SessionError("Xvfb did not start (see xvfb.log)")
        env = dict(os.environ)
        for name in list(env):
            if name.startswith(("QT_", "DBUS_", "WAYLAND_", "XDG_SESSION", "AT_SPI")):
                del env[name]
        env.update(DISPLAY=f":{number}", XDG_RUNTIME_DIR=self.runtime)
        self.env = env

        bus_env = dict(env)
        if self.wm == "xfwm4":
            # xfwm4 reads its settings from xfconfd, which the bus starts: from an empty
            # folder of the run's, xfwm4's own defaults.
            bus_env["XDG_CONFIG_HOME"] = os.path.join(self.runtime, "config")
        bus_read, bus_write = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                     f"--print-address={bus_write}"], pass_fds=(bus_write,),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=bus_env)
        os.close(bus_write)
        ready, _, _ = select.select([bus_read], [], [], 30)
        address = os.read(bus_read, 4096).decode().splitlines()[0] if ready else ""
        os.close(bus_read)
        if not address:
            raise SessionError("the D-Bus session did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._start_wm()

        # This process talks to the same display and buses (pyatspi reads them from here).
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[name] = env[name]
        self.display = display.Display(env["DISPLAY"])
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.StructureNotifyMask |
                                    X.SubstructureNotifyMask)
        self.atoms = {}
        wait_until(f"{self.wm} to manage the screen", self._wm_running, 30)
        # The accessibility bus and its registry, as a desktop session starts them.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env, check=True,
                       stdout=subprocess.DEVNULL, timeout=30)

    def _start_wm(self):
        wm_log = open(os.path.join(self.workdir, f"{self.wm}.log"), "w")
        if self.wm == "openbox":
            config = os.path.join(self.runtime, "openbox-rc.xml")
            _openbox_config(config)
            self._spawn(["openbox", "--sm-disable", "--config-file", config], stdout=wm_log,
                        stderr=subprocess.STDOUT)
        else:
            # Without its compositor: composited, xfwm4 paints each window again a moment
            # after it changed, with a shadow around each frame over the windows below, and
            # what the screen shows would lag behind what the program painted. Where the
            # windows stand, which is what is tested, is the same either way.
            self._spawn(["xfwm4", "--compositor=off", "--sm-client-disable"], stdout=wm_log,
                        stderr=subprocess.STDOUT)

    def _wm_running(self):
        prop = self.root.get_full_property(self.atom("_NET_SUPPORTING_WM_CHECK"),
                                           X.AnyPropertyType)
        return prop is not None and len(prop.value) > 0

    def start_program(self, argv, extra_env):
        env = dict(self.env)
        env.update(extra_env)
        self.program_log = open(os.path.join(self.workdir, "program.log"), "a")
        self.program = self._spawn(argv, env=env, stdout=self.program_log,
                                   stderr=subprocess.STDOUT, cwd=self.workdir)
        return self.program

    def program_alive(self):
        return self.program is not None and self.program.poll() is None

    def stop(self):
        if self.display is not None:
            try:
                self.display.close()
            except Exception:
                pass
            self.display = None
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
        deadline = time.monotonic() + 5
        for proc in reversed(self.procs):
            try:
                proc.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        self.procs = []
        shutil.rmtree(self.runtime, ignore_errors=True)

    # ---- X helpers ------------------------------------------------------------------

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.display.intern_atom(name)
        return self.atoms[name]

    def _prop(self, win, name, kind=X.AnyPropertyType):
        try:
            prop = win.get_full_property(self.atom(name), kind)
        except error.BadWindow:
            return None
        return prop.value if prop is not None else None

    def _title(self, win):
        value = self._prop(win, "_NET_WM_NAME", self.atom("UTF8_STRING"))
        if value is None:
            value = self._prop(win, "WM_NAME")
        if value is None:
            return ""
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def _client_rect(self, win):
        geometry = win.get_geometry()
        origin = win.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def windows(self, menus=True):
        """The program's viewable top-level windows: the managed ones in the window
        manager's stacking order, then (with `menus`) its menus and drop-down lists, which
        bypass the window manager."""
        pid = self.program.pid if self.program else None
        found = []
        try:
            stacking = self._prop(self.root, "_NET_CLIENT_LIST_STACKING") or []
            for xid in stacking:
                win = self.display.create_resource_object("window", xid)
                owner = self._prop(win, "_NET_WM_PID")
                if not owner or owner[0] != pid:
                    continue
                if win.get_attributes().map_state != X.IsViewable:
                    continue
                client = self._client_rect(win)
                extents = self._prop(win, "_NET_FRAME_EXTENTS") or (0, 0, 0, 0)
                left, right, top, bottom = extents
                frame = (client[0] - left, client[1] - top, client[2] + left + right,
                         client[3] + top + bottom)
                found.append(Window(xid, self._title(win), client, frame, False))
            if menus:
                self.pump()
            for xid in sorted(self.overrides) if menus else ():
                win = self.display.create_resource_object("window", xid)
                if win.get_attributes().map_state != X.IsViewable:
                    continue
                owner = self._prop(win, "_NET_WM_PID")
                if not owner or owner[0] != pid:
                    continue
                client = self._client_rect(win)
                types = self._prop(win, "_NET_WM_WINDOW_TYPE") or []
                kind = ",".join(self.display.get_atom_name(t).replace("_NET_WM_WINDOW_TYPE_", "")
                                for t in types)
                found.append(Window(xid, self._title(win), client, client, True, kind))
        except (error.BadWindow, error.BadDrawable):
            self.pump()
            return self.windows(menus)  # a window went away while it was read: read again
        return found

    def _note(self, ev):
        """Keeps track of the windows that bypass the window manager (menus, drop-down
        lists) as the root window reports them mapped, and of watched windows that go."""
        if ev.type == X.MapNotify and ev.event.id == self.root.id and ev.override:
            self.overrides.add(ev.window.id)
        elif ev.type in (X.UnmapNotify, X.DestroyNotify):
            self.unmapped.add(ev.window.id)
            self.overrides.discard(ev.window.id)

    def pump(self):
        while self.display.pending_events():
            self._note(self.display.next_event())

    def window(self, title):
        for w in self.windows(menus=False):
            if not w.override and w.title == title:
                return w
        return None

    def active_window(self):
        value = self._prop(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else 0

    def ping(self, window, timeout=10):
        """Sends _NET_WM_PING to one of the program's windows and waits for the answer.
        The program answers from its event loop after it has handled every X event that
        reached it before (input included), so this is also the test that it responds."""
        stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF
        wm_protocols = self.atom("WM_PROTOCOLS")
        ping = self.atom("_NET_WM_PING")
        win = self.display.create_resource_object("window", window.xid)
        event = protocol.event.ClientMessage(window=win, client_type=wm_protocols,
                                             data=(32, [ping, stamp, window.xid, 0, 0]))
        win.send_event(event, event_mask=0)
        self.display.flush()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.display.pending_events():
                ev = self.display.next_event()
                self._note(ev)
                if (ev.type == X.ClientMessage and ev.client_type == wm_protocols and
                        ev.data[1][0] == ping and ev.data[1][1] == stamp):
                    return True
            select.select([self.display.fileno()], [], [], 0.05)
        return False

    def wm_sync(self, timeout=10):
        """Waits until the window manager has handled everything sent before. A click on a
        window without the focus is held by the window manager (its click-to-focus grab)
        until it has focused the window; only then does the program get it. Openbox and
        xfwm4 both answer a _NET_REQUEST_FRAME_EXTENTS for a window of ours, which they do
        not manage, by setting a property on it, in turn with the input they handle."""
        if self.probe is None:
            self.probe = self.root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
            self.probe.change_attributes(event_mask=X.PropertyChangeMask)
        request = self.atom("_NET_REQUEST_FRAME_EXTENTS")
        extents = self.atom("_NET_FRAME_EXTENTS")
        self.probe.delete_property(extents)
        event = protocol.event.ClientMessage(window=self.probe, client_type=request,
                                             data=(32, [0, 0, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask |
                             X.SubstructureNotifyMask)
        self.display.flush()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.display.pending_events():
                ev = self.display.next_event()
                self._note(ev)
                if (ev.type == X.PropertyNotify and ev.window.id == self.probe.id and
                        ev.atom == extents and ev.state == X.PropertyNewValue):
                    return True
            select.select([self.display.fileno()], [], [], 0.05)
        return False

    def iconify(self, window):
        """Asks the window manager to minimise a window, as a taskbar does."""
        win = self.display.create_resource_object("window", window.xid)
        event = protocol.event.ClientMessage(window=win, client_type=self.atom("WM_CHANGE_STATE"),
                                             data=(32, [3, 0, 0, 0, 0]))  # IconicState
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask |
                             X.SubstructureNotifyMask)
        self.display.flush()

    def activate(self, xid):
        """Asks the window manager to show and focus a window, as a taskbar does."""
        win = self.display.create_resource_object("window", xid)
        event = protocol.event.ClientMessage(window=win,
                                             client_type=self.atom("_NET_ACTIVE_WINDOW"),
                                             data=(32, [2, X.CurrentTime, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask |
                             X.SubstructureNotifyMask)
        self.display.flush()

    def _ask_wm(self, window, name, data):
        win = self.display.create_resource_object("window", window.xid)
        event = protocol.event.ClientMessage(window=win, client_type=self.atom(name),
                                             data=(32, (list(data) + [0] * 5)[:5]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask |
                             X.SubstructureNotifyMask)
        self.display.flush()

    def set_maximised(self, window, on):
        """Asks the window manager to maximise or restore a window, as its title bar's
        button does (wmctrl -b add/remove,maximized_vert,maximized_horz)."""
        self._ask_wm(window, "_NET_WM_STATE",
                     [1 if on else 0, self.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                      self.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1])

    def move_frame(self, window, x, y):
        """Asks the window manager to move a window's frame to (x, y), as a pager does."""
        # North-west gravity, x and y given, from a pager (source 2).
        self._ask_wm(window, "_NET_MOVERESIZE_WINDOW", [1 | (1 << 8) | (1 << 9) | (2 << 12),
                                                        x, y])

    def watch(self, window):
        """From now on, notes when the window is hidden or destroyed (see `unmapped`)."""
        self.unmapped.discard(window.xid)
        win = self.display.create_resource_object("window", window.xid)
        win.change_attributes(event_mask=X.StructureNotifyMask)
        self.display.sync()

    # ---- input ----------------------------------------------------------------------

    def _fake(self, kind, detail=0, **where):
        xtest.fake_input(self.display, kind, detail, **where)
        self.events += 1

    def pointer(self):
        reply = self.root.query_pointer()
        return reply.root_x, reply.root_y

    def move(self, x, y, steps=6):
        """Moves the pointer in a few real motion events from where it is to (x, y)."""
        x0, y0 = self.pointer()
        for i in range(1, steps + 1):
            xi = round(x0 + (x - x0) * i / steps)
            yi = round(y0 + (y - y0) * i / steps)
            self._fake(X.MotionNotify, x=xi, y=yi)
            self.display.sync()

    def press(self, button=1):
        self._fake(X.ButtonPress, button)
        self.display.sync()
        self.last_press = time.monotonic()

    def apart(self):
        """Waits until a press now cannot make a double-click with the one before (Qt's
        interval is 400 ms): a deliberate single click must stay one."""
        wait = self.last_press + 0.5 - time.monotonic()
        if wait > 0:
            time.sleep(wait)

    def release(self, button=1):
        self._fake(X.ButtonRelease, button)
        self.display.sync()

    def click(self, button=1):
        self.press(button)
        self.release(button)

    def double_click(self, button=1):
        """Two clicks in one burst: well within any double-click interval."""
        for kind in (X.ButtonPress, X.ButtonRelease, X.ButtonPress, X.ButtonRelease):
            self._fake(kind, button)
        self.display.sync()
        self.last_press = time.monotonic()

    def keycode(self, name):
        code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            raise SessionError(f"no key for {name}")
        return code

    def key(self, name, modifiers=()):
        codes = [self.keycode(m) for m in modifiers] + [self.keycode(name)]
        for code in codes:
            self._fake(X.KeyPress, code)
        for code in reversed(codes):
            self._fake(X.KeyRelease, code)
        self.display.sync()

    # ---- pixels ---------------------------------------------------------------------

    def grab(self, rect):
        """A part of the screen, (x, y, width, height) within it, as an RGB array: cheaper
        than a whole screenshot where only one place is watched."""
        x, y, w, h = rect
        image = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        data = np.frombuffer(image.data, dtype=np.uint8)
        line = len(data) // h
        if line < w * 4 or self.display.display.info.image_byte_order != X.LSBFirst:
            raise SessionError("the X server's images are not 32-bit pixels, lowest byte first")
        pixels = data.reshape(h, line)[:, :w * 4].reshape(h, w, 4)
        return pixels[:, :, 2::-1]  # blue, green, red, unused

    def screenshot(self):
        """The whole screen as the X server shows it: an (height, width, 3) RGB array.
        ImageMagick's import reads each window in its own format; xwd of the root window
        reads some of Qt's windows as black."""
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                             env=self.env, check=True, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=60).stdout
        if len(raw) != self.width * self.height * 3:
            raise SessionError(f"a screenshot of {len(raw)} bytes for a {self.width} x "
                               f"{self.height} screen")
        return np.frombuffer(raw, dtype=np.uint8).reshape(self.height, self.width, 3)


def mapped_font_files(pid):
    """The font files the process has mapped: FreeType maps each face it opens."""
    files = set()
    try:
        with open(f"/proc/{pid}/maps") as maps:
            for line in maps:
                match = re.search(r"(/\S+\.(?:ttf|otf|ttc|pfb|pfa|t1))\s*$", line, re.I)
                if match:
                    files.add(match.group(1))
    except OSError:
        pass
    return sorted(files)
