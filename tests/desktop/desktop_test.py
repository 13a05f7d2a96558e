#!/usr/bin/python3
"""Desktop test: the real Settings program on a real X server, as a person uses it.

Each run starts its own Xvfb (a free display from -displayfd), openbox, a private D-Bus
session with the accessibility bus, and the Settings binary on Qt's xcb platform with
accessibility on. It moves the pointer, clicks and types through XTest, reads the pixels of
the X server's screen (the root window, read with ImageMagick's import or Xlib) and the
controls' places and texts from the accessibility bus, and checks:
  - the help window is centred over the main window and shows its texts whole;
  - the whole photograph lies at its centred place, and each ring at rest is drawn over it;
    the photograph again after the main window was minimised and restored;
  - pointing at each ring opens its popup at its place and lights the ring, leaving the ring
    closes the popup; a click pins it (leaving no longer closes it), Done closes it;
  - a fast double-click on the DIP switch steps it twice;
  - no text of a label, button, list or list item in the main window, the popups, the help
    and the support windows is cut;
then sends a seeded random stream of real X events over all of these windows, checking after
each batch of 100 that the program lives, answers, and shows no window it should not.

By hand, from the build folder (after `cmake --build . --target Settings`):
    ctest -L desktop --output-on-failure                   # every screen size
    ctest -R desktop_1920x1080 --output-on-failure         # one size
    SETTINGS_DESKTOP_SEED=42 SETTINGS_DESKTOP_EVENTS=20000 ctest -L desktop
or directly:
    /usr/bin/python3 tests/desktop/desktop_test.py --settings build/app/Settings \
        --size 1280x1024 --scale 1 --workdir /tmp/desktop
SETTINGS_DESKTOP_SEED (default 1) and SETTINGS_DESKTOP_EVENTS (default 3000) set the random
stream; SETTINGS_DESKTOP_SHOTS=1 keeps a screenshot of every step in the working folder, and
SETTINGS_DESKTOP_VERBOSE=1 prints what each text needs and shows.
A failure names its screenshot, saved in the working folder (failure-*.png).
"""

import argparse
import collections
import os
import random
import re
import shutil
import signal
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402

import keyboard_checks  # noqa: E402
import pictures  # noqa: E402
from xsession import SessionError, XSession, mapped_font_files, wait_until  # noqa: E402

HELP_TITLE = "Instructions for Settings utility"
TECH_TITLE = "Technical Support"
MAIN_TITLE = "Setup"
SAVE_TITLE = "Save Setup Sheet as PDF"
COMBO_ITEMS = ["Position 0 (directly on processor board)", "Position 2", "Position 1",
               "Position 3"]
# Pixel sizes of the fonts the windows ask for: the forms' 8 pt "MS Sans Serif", the header's
# 18 pt Tahoma bold and the help title's 12 pt Verdana bold.
FORM_FONT_PX = 11
HEADER_FONT_PX = 24
HELP_TITLE_FONT_PX = 16


# ---- the main window's declaration ------------------------------------------------------

def read_form(path):
    """The components of a form description with their simple properties, by name."""
    components = {}
    stack = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            text = line.strip()
            match = re.match(r"object (\w+): (\w+)$", text)
            if match:
                entry = {"name": match.group(1), "class": match.group(2),
                         "parent": stack[-1]["name"] if stack else None}
                components[entry["name"]] = entry
                stack.append(entry)
            elif text == "end":
                stack.pop()
            elif stack:
                match = re.match(r"(\w+) = (-?\d+|'(?:[^']|'')*'|\w+)$", text)
                if match:
                    value = match.group(2)
                    if value.startswith("'"):
                        value = value[1:-1].replace("''", "'")
                    elif re.match(r"-?\d+$", value):
                        value = int(value)
                    stack[-1][match.group(1)] = value
    return components


class Ring:
    def __init__(self, entry, components):
        self.name = entry["name"]
        self.left, self.top = entry["Left"], entry["Top"]
        self.width, self.height = entry["Width"], entry["Height"]
        self.kind = entry.get("HighlightType", "htSettings")
        self.title = entry["Title"]
        self.caption = self.title.replace("&", "")
        panel = components[entry["RadioPanel"]]
        self.panel_left, self.panel_top = panel["Left"], panel["Top"]


# ---- the accessibility bus --------------------------------------------------------------

class Accessibility:
    def __init__(self, pid):
        import pyatspi  # only now: it reads the display and bus of the session
        from gi.repository import Atspi
        self.pyatspi = pyatspi
        self.Cache = Atspi.Cache
        pyatspi.setTimeout(8000, 15000)
        self.pid = pid
        self._app = None

    def app(self):
        if self._app is None:
            desktop = self.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                try:
                    if child is not None and child.get_process_id() == self.pid:
                        # Nothing cached: every question goes to the program as it is now.
                        child.set_cache_mask(self.Cache.NONE)
                        self._app = child
                except Exception:
                    continue
        return self._app

    def frame(self, title):
        app = self.app()
        if app is None:
            return None
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.name == title and self.showing(child):
                return child
        return None

    def showing(self, acc):
        return acc.getState().contains(self.pyatspi.STATE_SHOWING)

    def menu_item(self, caption):
        """The menu entry of that caption (its accelerator's & taken out), or None."""
        app = self.app()
        for i in range(app.childCount):
            frame = app.getChildAtIndex(i)
            if frame is None:
                continue
            for acc in self.find_all(frame, role="menu item", showing=False):
                if acc.name == caption:
                    return acc
        return None

    def find_all(self, acc, role=None, name=None, showing=True):
        found = []

        def walk(node):
            for i in range(node.childCount):
                child = node.getChildAtIndex(i)
                if child is None:
                    continue
                if showing and not self.showing(child):
                    continue
                if (role is None or child.getRoleName() == role) and \
                        (name is None or child.name == name):
                    found.append(child)
                walk(child)
        if acc is not None:
            walk(acc)
        return found

    def find(self, acc, role=None, name=None, showing=True):
        found = self.find_all(acc, role, name, showing)
        return found[0] if found else None

    def extents(self, acc):
        e = acc.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)

    def text(self, acc):
        text = acc.queryText()
        return text.getText(0, text.characterCount)

    def checked(self, acc):
        return acc.getState().contains(self.pyatspi.STATE_CHECKED)


# ---- failures ---------------------------------------------------------------------------

class Failures:
    def __init__(self, workdir):
        self.workdir = workdir
        self.items = []

    def add(self, check, message, shot=None):
        number = len(self.items) + 1
        text = f"FAIL {check}: {message}"
        if shot is not None:
            name = f"failure-{number:02d}-{re.sub(r'[^A-Za-z0-9]+', '-', check)}.png"
            path = os.path.join(self.workdir, name)
            pictures.save_png(shot, path)
            text += f" [screenshot: {path}]"
        self.items.append(text)
        print(text, flush=True)


def program_environment(scale=None, home=None):
    """What the program runs with on the test's X server: the X11 platform, the
    accessibility bus always on, a scale factor, and a home of its own where asked (what the
    program writes there is seen, and only there)."""
    env = {"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
    if scale is not None:
        env["QT_SCALE_FACTOR"] = str(scale)
    if home is not None:
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"))
    return env


def fresh_home(workdir):
    """An empty home folder in the working folder."""
    home = os.path.join(workdir, "home")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    return home


def session_parser(doc, timeout, scale=int):
    """An argument parser with what every desktop test takes: the program, the screen and its
    scale factor, the program's form and photographs (the source tree's unless given), the
    working folder and the time limit. `doc`'s first line describes the test."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--settings", required=True, help="the Settings binary")
    parser.add_argument("--size", required=True, help="screen size, WIDTHxHEIGHT")
    parser.add_argument("--scale", type=scale, default=1, help="QT_SCALE_FACTOR")
    here = os.path.dirname(os.path.abspath(__file__))
    source = os.path.normpath(os.path.join(here, "..", ".."))
    parser.add_argument("--form", default=os.path.join(source, "app", "template.form"))
    parser.add_argument("--board", default=os.path.join(source, "assets", "board.jpg"))
    parser.add_argument("--board2x", default=os.path.join(source, "assets", "board@2x.jpg"))
    parser.add_argument("--workdir", default=os.getcwd())
    parser.add_argument("--timeout", type=int, default=timeout,
                        help="seconds before the run gives up and cleans up")
    return parser


def run_session(args, width, height, scale, heading, name, body, context="", wm="openbox"):
    """Runs one desktop test: a fresh working folder, a private X session of `width` x
    `height` under the window manager `wm`, `body(session, failures)` within `args.timeout`
    seconds, and a screenshot with any error that ends it early. Prints the outcome; returns
    the exit status (0 or 1). `context` is added to the message of an error that ends the
    run."""
    os.makedirs(args.workdir, exist_ok=True)
    for old in os.listdir(args.workdir):
        if old.endswith(".png") or old.endswith(".log"):
            os.remove(os.path.join(args.workdir, old))

    def give_up(signum, frame):
        raise SessionError(f"the run took longer than {args.timeout} s")
    signal.signal(signal.SIGALRM, give_up)
    signal.signal(signal.SIGTERM, lambda n, f: sys.exit(2))
    signal.alarm(args.timeout)

    failures = Failures(args.workdir)
    session = XSession(width, height, scale, args.workdir, wm)
    print(f"{heading}; working folder {args.workdir}", flush=True)
    started = time.monotonic()
    try:
        session.start()
        body(session, failures)
        if not session.program_alive():
            failures.add("end", f"the program died (exit status {session.program.returncode})")
    except Exception as e:  # noqa: BLE001 - any error ends the run as a failure, cleaned up
        if not isinstance(e, SessionError):
            traceback.print_exc()
        shot = None
        try:
            shot = session.screenshot() if session.display else None
        except Exception:
            pass
        failures.add("session", f"{e}{context}", shot)
    finally:
        signal.alarm(0)
        session.stop()
    print(f"ran {time.monotonic() - started:.1f} s", flush=True)
    if failures.items:
        print(f"{len(failures.items)} check(s) failed; program output in "
              f"{os.path.join(args.workdir, 'program.log')}")
        return 1
    print(f"all {name} checks passed")
    return 0


def inside(rect, x, y):
    return rect[0] <= x < rect[0] + rect[2] and rect[1] <= y < rect[1] + rect[3]


def within(outer, inner):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and
            inner[0] + inner[2] <= outer[0] + outer[2] and
            inner[1] + inner[3] <= outer[1] + outer[3])


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and \
        b[1] < a[1] + a[3]


def trunc_div(a, b):
    return int(a / b)


class DesktopTest:
    def __init__(self, session, args, failures):
        self.s = session
        self.scale = args.scale
        self.failures = failures
        self.workdir = args.workdir
        self.keep_shots = os.environ.get("SETTINGS_DESKTOP_SHOTS") == "1"
        self.verbose = os.environ.get("SETTINGS_DESKTOP_VERBOSE") == "1"
        self.shot_number = 0
        components = read_form(args.form)
        main = components["MainForm"]
        self.designed = (main["Left"], main["Top"], main["Width"], main["Height"])
        board = components["BoardImage1"]
        self.design_left, self.design_top = board["Left"], board["Top"]
        self.board_w, self.board_h = board["Width"], board["Height"]
        self.rings = [Ring(c, components) for c in components.values()
                      if c["class"] == "TBoardHighlight"]
        self.photo_name = os.path.basename(args.board)
        self.photo = pictures.load_rgb(args.board).astype(np.float32)
        # The double-size picture, which the program draws at a scale factor of 2.
        board2x = getattr(args, "board2x", None)
        self.photo2x = pictures.load_rgb(board2x).astype(np.float32) \
            if args.scale == 2 and board2x and os.path.exists(board2x) else None
        # The photograph away from the rings (and a margin around them).
        self.board_mask = np.ones((self.board_h, self.board_w), bool)
        for r in self.rings:
            self.board_mask[max(0, r.top - 3):r.top + r.height + 3,
                            max(0, r.left - 3):r.left + r.width + 3] = False
        self.ring_cache = {}
        self.started = time.monotonic()
        self.origin = None  # where the board is on the screen, found by check_board
        self.seen = collections.Counter()  # windows open during random input
        self.recent = collections.deque(maxlen=12)  # the last random actions
        self.a11y = None
        self.measure = None

    # ---- helpers ------------------------------------------------------------------------

    def shot(self, step):
        pixels = self.s.screenshot()
        if self.keep_shots:
            self.shot_number += 1
            pictures.save_png(pixels, os.path.join(
                self.workdir, f"step-{self.shot_number:02d}-{step}.png"))
        return pixels

    def fail(self, check, message, with_shot=True):
        if check == "random" and self.recent:
            message += "; the last actions: " + "; ".join(self.recent)
        self.failures.add(check, message, self.s.screenshot() if with_shot else None)

    def main_window(self):
        w = self.s.window(MAIN_TITLE)
        if w is None:
            raise SessionError("the main window is not on the screen")
        return w

    def settle(self):
        """Waits until the program has handled all input sent so far and painted what it
        changed: the window manager first passes on any click it held, then the program
        answers a ping after the events before it, and a second ping only after the repaints
        those events asked for (they run before it, in the next loop). Last, the window
        manager once more, for what the program asked of it meanwhile (a window placed again
        once its frame became known)."""
        if not self.s.wm_sync():
            raise SessionError(f"{self.s.wm} does not answer")
        for _ in range(2):
            if not self.s.ping(self.main_window()):
                raise SessionError("the program does not answer (no reply to _NET_WM_PING)")
        if not self.s.wm_sync():
            raise SessionError(f"{self.s.wm} does not answer")

    def phys(self, rect):
        s = self.scale
        return tuple(v * s for v in rect)

    def crop(self, shot, rect):
        x, y, w, h = rect
        x0, y0 = max(0, x), max(0, y)
        return shot[y0:max(y0, y + h), x0:max(x0, x + w)]

    def board_origin(self):
        """Where the board's top-left corner must be on the screen (screen pixels): centred
        in the main window's outer frame, in the client area below the menu bar."""
        main = self.main_window()
        s = self.scale
        frame_w, frame_h = main.frame[2] // s, main.frame[3] // s
        bx = trunc_div(frame_w - self.board_w, 2)
        by = trunc_div(frame_h - self.board_h, 2)
        frame_acc = self.a11y.frame(MAIN_TITLE)
        client = self.a11y.find(frame_acc, role="filler")
        menu_h = self.a11y.extents(client)[1] - self.a11y.extents(frame_acc)[1]
        return bx, by, (main.client[0] + s * bx, main.client[1] + s * (menu_h + by))

    def ring_rect(self, ring, origin):
        """The ring's rectangle on the screen, as far as the board shows it (a ring may
        reach past the board's edge, which clips it)."""
        s = self.scale
        width = min(ring.width, self.board_w - ring.left)
        height = min(ring.height, self.board_h - ring.top)
        return (origin[0] + s * ring.left, origin[1] + s * ring.top, s * width, s * height)

    def ring_pictures(self, ring):
        """The ring's pictures over the photograph in screen pixels, cut to the part the
        board shows, and the ring band. Above scale 1 each picture comes twice: shaded in
        logical pixels and enlarged, or shaded in screen pixels over the enlarged photograph
        (sharp on a high-density screen), or over the double-size photograph at scale 2;
        whichever is nearer counts."""
        if ring.name not in self.ring_cache:
            s = self.scale
            color, rest, lit, glow = pictures.RING_STYLES[ring.kind]
            pad_x = max(0, ring.left + ring.width - self.board_w)
            pad_y = max(0, ring.top + ring.height - self.board_h)
            photo = np.pad(self.photo, ((0, pad_y), (0, pad_x), (0, 0)), mode="edge")
            under = photo[ring.top:ring.top + ring.height, ring.left:ring.left + ring.width]
            w, h = s * (ring.width - pad_x), s * (ring.height - pad_y)
            band = pictures.enlarge(pictures.ring_band(ring.width, ring.height), s)[:h, :w]
            big = pictures.enlarge(under, s)
            under2x = None
            if self.photo2x is not None:
                photo2x = np.pad(self.photo2x, ((0, 2 * pad_y), (0, 2 * pad_x), (0, 0)),
                                 mode="edge")
                under2x = photo2x[2 * ring.top:2 * (ring.top + ring.height),
                                  2 * ring.left:2 * (ring.left + ring.width)]
            variants = {}
            for name, intensity, core in (("rest", rest, False), ("lit", lit, False),
                                          ("glow", glow, True)):
                found = [pictures.enlarge(pictures.shade_ring(under, color, intensity, core),
                                          s)[:h, :w]]
                if s > 1:
                    found.append(pictures.shade_ring(big, color, intensity, core)[:h, :w])
                if under2x is not None:
                    found.append(pictures.shade_ring(under2x, color, intensity, core)[:h, :w])
                variants[name] = found
            variants["photo"] = [big[:h, :w]] + \
                ([under2x[:h, :w]] if under2x is not None else [])
            self.ring_cache[ring.name] = band, variants
        return self.ring_cache[ring.name]

    def ring_look(self, shot, ring, origin):
        """Which of its pictures the ring shows (the one nearest to the screen in the ring
        itself, where no other window covers it), with the mean difference to each. Without
        a screenshot, the ring's place is read from the screen."""
        rect = self.ring_rect(ring, origin)
        seen = self.crop(shot, rect) if shot is not None else self.s.grab(rect)
        band, candidates = self.ring_pictures(ring)
        if seen.shape[:2] != band.shape:
            return None, {}
        band = band.copy()
        for w in self.s.windows():
            if w.title == MAIN_TITLE:
                continue
            x0, y0 = max(0, w.frame[0] - rect[0]), max(0, w.frame[1] - rect[1])
            x1, y1 = w.frame[0] + w.frame[2] - rect[0], w.frame[1] + w.frame[3] - rect[1]
            if x1 > 0 and y1 > 0:
                band[y0:y1, x0:x1] = False
        if band.sum() < 0.25 * band.size and band.sum() < 200:
            return None, {"hidden by other windows": 0.0}
        errors = {}
        for name, found in candidates.items():
            errors[name] = min(pictures.difference(seen, picture, band)[1] for picture in found)
        best = min(errors, key=errors.get)
        # The nearest is not enough: the ring must match its picture closely.
        if errors[best] > 6:
            return None, errors
        return best, errors

    def free_point(self, avoid):
        """A point in the main window's client area, outside every ring, window other than
        the main window, and rectangle of `avoid`."""
        main = self.main_window()
        others = [w.frame for w in self.s.windows() if w.title != MAIN_TITLE]
        s = self.scale
        x0, y0, w, h = main.client
        origin = self.origin or self.board_origin()[2]
        rings = [self.ring_rect(r, origin) for r in self.rings]
        for fx, fy in ((0.02, 0.98), (0.98, 0.98), (0.02, 0.5), (0.98, 0.5), (0.5, 0.98),
                       (0.02, 0.1), (0.98, 0.1)):
            x, y = x0 + int(w * fx), y0 + int(h * fy)
            box = (x - 3 * s, y - 3 * s, 6 * s, 6 * s)
            if any(overlaps(box, r) for r in rings + others + list(avoid)):
                continue
            return x, y
        raise SessionError("no free place on the main window to rest the pointer")

    def click_at(self, rect, button=1):
        x, y, w, h = rect
        self.s.move(x + w // 2, y + h // 2)
        self.s.apart()
        self.s.click(button)

    # ---- start --------------------------------------------------------------------------

    def wait_started(self, program):
        def started():
            if program.poll() is not None:
                raise SessionError(f"the program exited with {program.returncode} at start")
            return self.s.window(MAIN_TITLE) and self.s.window(HELP_TITLE)
        wait_until("the main window and the help window", started, 60)
        self.a11y = Accessibility(program.pid)
        wait_until("the program on the accessibility bus",
                   lambda: self.a11y.frame(HELP_TITLE) is not None, 30)
        self.settle()
        if not mapped_font_files(program.pid):
            raise SessionError("the program has mapped no font file")

    # ---- checks -------------------------------------------------------------------------

    def check_texts(self, where, frame_acc, shot, extra=(), at_least=1):
        """Every label, button and list of a window, and the `extra` (accessible, kind,
        text, nominal px, inset) entries, show their text whole; at least `at_least` texts
        are found to check."""
        controls = []
        for acc in self.a11y.find_all(frame_acc, role="label"):
            px = {MAIN_TITLE: HEADER_FONT_PX, HELP_TITLE: HELP_TITLE_FONT_PX}.get(
                where, FORM_FONT_PX)
            controls.append((acc, "label", acc.name, px, 0))
        rings = {r.caption for r in self.rings}
        for acc in self.a11y.find_all(frame_acc, role="push button"):
            if where == MAIN_TITLE and acc.name in rings:
                continue  # the rings are buttons to a screen reader, with no text drawn
            # The button's frame and focus ring take two pixels a side.
            controls.append((acc, "button", acc.name, FORM_FONT_PX, 2))
        for combo in self.a11y.find_all(frame_acc, role="combo box"):
            editor = self.a11y.find(combo, role="text")
            if editor is not None:
                controls.append((editor, "list", self.a11y.text(editor), FORM_FONT_PX, 0))
        controls.extend(extra)
        # Fonts are opened as text needs them: take the list as it is now.
        self.measure = pictures.TextMeasure(mapped_font_files(self.s.program.pid))
        checked = 0
        for acc, kind, text, px, inset in controls:
            x, y, w, h = self.phys(self.a11y.extents(acc))
            i = inset * self.scale
            rect = (x + i, y + i, w - 2 * i, h - 2 * i)
            room = self.crop(shot, rect)
            if room.size == 0 or room.shape[:2] != (rect[3], rect[2]):
                self.failures.add("text", f"{kind} {text!r} in {where!r} has no room on the "
                                  f"screen ({w} x {h} px at {x}, {y})", shot)
                continue
            whole, details = self.measure.check(room, text, px, self.scale)
            # A repaint may still have been on its way: look again for a moment.
            deadline = time.monotonic() + 2
            while not whole and time.monotonic() < deadline:
                time.sleep(0.1)
                whole, details = self.measure.check(self.s.grab(rect), text, px, self.scale)
            checked += 1
            if self.verbose:
                print(f"    {kind} {text!r} in {where!r}: {details}", flush=True)
            if not whole:
                verdict = "may be cut" if details.startswith("cannot tell") else "is cut"
                self.failures.add("text", f"{kind} {text!r} in {where!r} {verdict}: {details}",
                                  self.s.screenshot())
        if checked < at_least:
            self.failures.add("text", f"{where!r} shows {checked} texts to check, expected at "
                              f"least {at_least}: the accessibility bus lists its controls "
                              f"{[(k, t) for _, k, t, _, _ in controls]}", shot)

    def check_help_centred(self):
        s = self.scale
        # Centred again once openbox has framed it, which a moment may show.
        last = {}

        def centred():
            main_frame = self.main_window().frame
            mx, my, mw, mh = (v / s for v in main_frame)
            hx, hy, hw, hh = (v / s for v in self.s.window(HELP_TITLE).frame)
            want = (mx + trunc_div(mw - hw, 2), my + trunc_div(mh - hh, 2))
            last.update(main=main_frame, at=(hx, hy, hw, hh), want=want)
            return abs(hx - want[0]) <= 1 and abs(hy - want[1]) <= 1
        try:
            wait_until("the help window centred", centred, 2)
        except SessionError:
            hx, hy, hw, hh = last["at"]
            self.fail("help-centred",
                      f"the help window's frame is at ({hx:g}, {hy:g}), size {hw:g} x {hh:g}; "
                      f"centred over the main window's frame {last['main']} it belongs at "
                      f"({last['want'][0]:g}, {last['want'][1]:g}) (logical pixels)")

    def close_help(self):
        help_ = self.s.window(HELP_TITLE)
        label = self.a11y.find(self.a11y.frame(HELP_TITLE), role="label")
        self.click_at(self.phys(self.a11y.extents(label)))
        wait_until("the help window to become active",
                   lambda: self.s.active_window() == help_.xid, 10)
        self.s.key("F4", ("Alt_L",))
        wait_until("the help window to close", lambda: self.s.window(HELP_TITLE) is None, 10)
        self.rest_pointer()

    def rest_pointer(self):
        """Moves the pointer off the board and waits until no popup is open: the pointer
        may have been left over a ring (where a window that was in front has gone)."""
        self.s.move(*self.free_point(()), steps=1)
        self.settle()
        captions = {r.caption for r in self.rings}
        wait_until("the popups to close once the pointer rests off the board",
                   lambda: not any(w.title in captions for w in self.s.windows(menus=False)),
                   10)
        self.settle()

    def board_match(self, shot):
        """How the screen matches the photograph at the board's place: (share of pixels
        that differ, mean difference, where it lies, the board's place in client
        coordinates, where it belongs, the pixels seen). Above scale 1 the frame's size in
        logical pixels can be half a pixel off (Qt rounds the title bar's 19 screen pixels
        to 10 logical ones), so there the board may lie one logical pixel either way."""
        bx, by, expected = self.board_origin()
        s = self.scale
        slack = s if s > 1 else 0
        best = None
        for dy in range(-slack, slack + 1):
            for dx in range(-slack, slack + 1):
                origin = (expected[0] + dx, expected[1] + dy)
                rect = (origin[0], origin[1], s * self.board_w, s * self.board_h)
                seen = pictures.shrink(self.crop(shot, rect), s)
                if seen.shape[:2] != (self.board_h, self.board_w):
                    continue
                share, mean = pictures.difference(seen, self.photo, self.board_mask)
                if best is None or mean < best[1]:
                    best = (share, mean, origin, (bx, by), expected, seen)
        return best or (1.0, 255.0, None, (bx, by), expected, None)

    def check_board(self, when="at start"):
        """The whole photograph at its centred place, away from the rings, once the
        program has painted (a window shown again is painted a moment after it is)."""
        last = [None, None]

        def whole():
            last[0] = self.s.screenshot()
            last[1] = self.board_match(last[0])
            return last[1][0] <= 0.01 and last[1][1] <= 4
        try:
            wait_until("the photograph", whole, 5, interval=0.2)
        except SessionError:
            pass
        shot, (share, mean, origin, (bx, by), expected, seen) = last
        if self.keep_shots:
            self.shot("board")
        self.origin = origin if origin is not None else expected
        if seen is None:
            self.failures.add("board", f"{when}, the board's place at {expected} lies partly "
                              "off the screen", shot)
        elif share > 0.01 or mean > 4:
            self.origin = expected
            white = float((seen[self.board_mask].min(axis=1) > 245).mean())
            self.failures.add(
                "board", f"{when}, the photograph is not whole at its centred place: board at "
                f"client ({bx}, {by}), screen {expected}: {share:.1%} of its pixels away from "
                f"the rings differ from {self.photo_name} (mean difference {mean:.1f}); "
                f"{white:.1%} are white", shot)
        return shot

    def minimise_and_restore(self):
        """Minimises the main window and brings it back, as from a taskbar."""
        main = self.main_window()
        self.s.iconify(main)
        wait_until("the main window to be minimised", lambda: self.s.window(MAIN_TITLE) is None,
                   10)
        self.s.wm_sync()
        self.s.activate(main.xid)
        wait_until("the main window to come back", lambda: self.s.window(MAIN_TITLE), 10)
        self.settle()

    def check_restore(self, monitor=None):
        """Restored through the window manager, the main window has its designed client size
        at its designed place on its monitor (the whole screen by default), with the whole
        frame on that monitor; maximised again, it fills the monitor once more."""
        monitor = monitor or (0, 0, self.s.width, self.s.height)
        s = self.scale
        maximised = self.main_window().frame
        self.s.set_maximised(self.main_window(), False)
        try:
            wait_until("the main window to be restored",
                       lambda: self.main_window().frame != maximised, 10)
        except SessionError as e:
            self.fail("restore", str(e))
            return
        self.settle()
        main = self.main_window()
        self.shot("restored")
        left, top, width, height = self.designed
        # The form's outer size holds a frame of 4 pixels a side and a title bar of 19; the
        # menu bar lies within the client area.
        client = ((width - 8) * s, (height - 27) * s)
        if (main.client[2], main.client[3]) != client:
            self.fail("restore", f"restored, the main window's client area is {main.client[2]} "
                      f"x {main.client[3]}, designed {client[0]} x {client[1]}")
        if not within(monitor, main.frame):
            self.fail("restore", f"restored, the main window's frame {main.frame} is not whole "
                      f"on its monitor {monitor}")
        # Where the designed frame fits, it is there (within what the window manager's frame
        # adds to the border style's); elsewhere it is moved onto the monitor, checked above.
        want = (monitor[0] + left * s, monitor[1] + top * s)
        fits = within(monitor, want + (width * s, height * s))
        if fits and (abs(main.frame[0] - want[0]) > 4 * s or abs(main.frame[1] - want[1]) > 4 * s):
            self.fail("restore", f"restored, the main window's frame is at {main.frame[:2]}, "
                      f"designed at {want}")
        self.s.set_maximised(main, True)
        try:
            wait_until("the main window to be maximised again",
                       lambda: self.main_window().frame == maximised, 10)
        except SessionError as e:
            self.fail("restore", str(e))
        self.settle()

    def check_rings_at_rest(self, shot, origin):
        for ring in self.rings:
            look, errors = self.ring_look(shot, ring, origin)
            if look != "rest":
                summary = ", ".join(f"{k} {v:.1f}" for k, v in errors.items())
                self.failures.add("ring-rest", f"ring {ring.caption!r} at rest does not show "
                                  f"its rest picture over the photograph; mean difference in "
                                  f"the ring to each picture: {summary}", shot)

    def popup_place(self, ring, popup):
        """Where the popup's frame belongs: its panel's declared place moved as far as the
        board moved when it centred itself, held within the screen (logical pixels)."""
        bx, by, _ = self.board_origin()
        s = self.scale
        left = ring.panel_left + bx - self.design_left
        top = ring.panel_top + by - self.design_top
        width, height = popup.frame[2] / s, popup.frame[3] / s
        screen_w, screen_h = self.s.width / s, self.s.height / s
        if left < 0:
            left = 0
        elif left + width > screen_w:
            left = screen_w - width
        if top < 0:
            top = 0
        elif top + height > screen_h:
            top = screen_h - height
        return left, top

    def leave_point(self, ring, origin):
        """Just outside the ring, on a side whose way out crosses no other window."""
        s = self.scale
        x, y, w, h = self.ring_rect(ring, origin)
        cx, cy = x + w // 2, y + h // 2
        rings = [self.ring_rect(r, origin) for r in self.rings]
        frames = [win.frame for win in self.s.windows() if win.title != MAIN_TITLE]
        for px, py in ((x - 8 * s, cy), (x + w + 8 * s, cy), (cx, y - 8 * s), (cx, y + h + 8 * s)):
            path = [(cx + (px - cx) * i / 10, cy + (py - cy) * i / 10) for i in range(11)]
            if any(inside(f, qx, qy) for f in frames for qx, qy in path):
                continue
            if any(inside(r, px, py) for r in rings):
                continue
            if not inside(self.main_window().client, px, py):
                continue
            return px, py
        return self.free_point(frames)

    def approach(self, ring, origin):
        """Rests the pointer off the board, jumps to just outside the ring (one motion, so
        that no other ring is crossed on the way) and moves onto its middle in steps."""
        self.s.move(*self.free_point(()), steps=1)
        self.settle()
        self.s.move(*self.leave_point(ring, origin), steps=1)
        x, y, w, h = self.ring_rect(ring, origin)
        self.s.move(x + w // 2, y + h // 2)

    def wait_popup(self, ring, shown, why):
        try:
            return wait_until(f"popup {ring.caption!r} to {'open' if shown else 'close'}",
                              lambda: (self.s.window(ring.caption) or False) if shown
                              else self.s.window(ring.caption) is None, 10)
        except SessionError:
            self.fail("popup", f"{why}: popup {ring.caption!r} did not "
                      f"{'open' if shown else 'close'}")
            return None

    def wait_look(self, ring, origin, looks, why):
        last = [None, {}]

        def seen():
            last[0], last[1] = self.ring_look(None, ring, origin)
            return last[0] in looks
        try:
            wait_until(f"ring {ring.caption!r} to show {looks}", seen, 5, interval=0.1)
            return True
        except SessionError:
            summary = ", ".join(f"{k} {v:.1f}" for k, v in last[1].items())
            self.fail("ring-light", f"{why}: ring {ring.caption!r} does not show its "
                      f"{' or '.join(looks)} picture (mean difference to each: {summary})")
            return False

    def check_hover(self, ring, origin):
        s = self.scale
        self.approach(ring, origin)
        popup = self.wait_popup(ring, True, "pointing at the ring")
        if popup is None:
            return
        self.settle()
        left, top = self.popup_place(ring, popup)
        # Placed again once openbox has framed it, which a moment may show.
        last = [popup]

        def placed():
            last[0] = self.s.window(ring.caption) or last[0]
            frame = last[0].frame
            return abs(frame[0] / s - left) <= 1 and abs(frame[1] / s - top) <= 1
        try:
            wait_until(f"popup {ring.caption!r} at its place", placed, 2)
        except SessionError:
            self.fail("popup-place", f"popup {ring.caption!r} opened with its frame at "
                      f"({last[0].frame[0] / s:g}, {last[0].frame[1] / s:g}); it belongs at "
                      f"({left:g}, {top:g}) (logical pixels)")
        self.wait_look(ring, origin, ("glow", "lit"), "pointing at the ring")
        frame_acc = self.a11y.frame(ring.caption)
        if frame_acc is None:
            self.fail("popup", f"popup {ring.caption!r} is not on the accessibility bus")
        else:
            self.check_texts(ring.caption, frame_acc, self.shot(f"popup-{ring.name}"),
                             at_least=3)
        self.s.move(*self.leave_point(ring, origin))
        if self.wait_popup(ring, False, "leaving the ring") is not None:
            self.wait_look(ring, origin, ("rest",), "after its popup closed")

    def check_pin(self, ring, origin):
        """A click on the ring pins its popup: it is reported pinned, and leaving the ring
        no longer closes it."""
        self.approach(ring, origin)
        popup = self.wait_popup(ring, True, "pointing at the ring to click it")
        if popup is None:
            return None
        self.s.watch(popup)
        self.s.apart()
        self.s.click()
        self.settle()
        highlight = self.a11y.find(self.a11y.frame(MAIN_TITLE), role="push button",
                                   name=ring.caption)
        pinned = highlight is not None and self.a11y.checked(highlight)
        closed = popup.xid in self.s.unmapped
        if not pinned:
            self.fail("pin", f"ring {ring.caption!r} is not reported pinned (checked) after a "
                      f"click{'; its popup closed and opened again' if closed else ''}")
        self.s.move(*self.leave_point(ring, origin))
        self.settle()
        if self.s.window(ring.caption) is None:
            self.fail("pin", f"a click on ring {ring.caption!r} did not pin its popup: "
                      "leaving the ring closed it")
            return None
        return self.s.window(ring.caption)

    def check_title_double_click(self, ring):
        """A double-click on a popup's title, which openbox takes for maximise, leaves the
        popup on the screen; a second one gives it back its place and size. The program must
        not move the maximised window back to where it had placed the popup. A maximised
        popup closed and shown again in between comes back maximised, and still goes back to
        its place: the window manager forgets a hidden window's place, the program must not."""
        popup = self.s.window(ring.caption)
        now = popup
        for when, want in (("once", None), ("twice", popup)):
            fx, fy, fw, _ = now.frame
            self.s.move(fx + fw // 3, (fy + now.client[1]) // 2, steps=1)
            self.s.double_click()
            self.settle()
            after = self.s.window(ring.caption)
            x, y, w, h = after.frame if after is not None else (-1, -1, 0, 0)
            on_screen = x >= 0 and y >= 0 and x + w <= self.s.width and y + h <= self.s.height
            back = want is None or (after.frame, after.client) == (want.frame, want.client)
            if not on_screen or not back:
                self.fail("popup", f"a double-click on the title of popup {ring.caption!r} "
                          f"{when} left {after}; it was {popup}")
                return
            now = after
            if when == "once" and after.frame != popup.frame:
                now = self.close_and_show_again(ring)
                if now is None:
                    return

    def close_and_show_again(self, ring):
        """Closes the popup with Escape and shows it again, pinned, through its menu entry."""
        self.s.key("Escape")
        if self.wait_popup(ring, False, "Escape on the maximised popup") is None:
            return None
        entry = self.a11y.menu_item(ring.caption)
        if entry is None:
            self.fail("popup", f"no menu entry {ring.caption!r} on the accessibility bus")
            return None
        entry.queryAction().doAction(0)
        if self.wait_popup(ring, True, "its menu entry after Escape") is None:
            return None
        self.settle()
        return self.s.window(ring.caption)

    def close_with_done(self, ring, origin):
        frame_acc = self.a11y.frame(ring.caption)
        done = self.a11y.find(frame_acc, role="push button", name="Done")
        if done is None:
            self.fail("popup", f"popup {ring.caption!r} has no Done button")
            return
        popup = self.s.window(ring.caption)
        self.s.watch(popup)
        self.click_at(self.phys(self.a11y.extents(done)))
        self.settle()
        # Where Done lies over the ring, the pointer is on the ring again once the popup
        # has gone, which shows the popup again: what counts is that it was hidden.
        if popup.xid not in self.s.unmapped:
            self.fail("popup", f"Done did not close popup {ring.caption!r}")
        self.s.move(*self.free_point(()), steps=1)
        self.wait_popup(ring, False, "the pointer left the board after Done")

    def check_dialog_above_pinned_popup(self):
        """The save dialog of File > Save Setup Sheet as PDF..., opened while the DIP switch's
        popup is pinned, stands above the popup in the X server's stacking order."""
        switch = next(r for r in self.rings if r.name == "dipSwitchHighlight")
        popup = self.check_pin(switch, self.origin)
        if popup is None:
            return
        try:
            self.open_from_menu("File", "Save Setup Sheet as PDF...", SAVE_TITLE)
        except SessionError as e:
            self.fail("dialog", f"File > Save Setup Sheet as PDF...: {e}")
            return
        order = [w.title for w in self.s.windows(menus=False)]
        self.shot("dialog-over-popup")
        if switch.caption not in order or SAVE_TITLE not in order:
            self.fail("dialog", f"the pinned popup and the dialog are not both on the screen: "
                      f"{order}")
        elif order.index(SAVE_TITLE) < order.index(switch.caption):
            self.fail("dialog", f"the save dialog is below the pinned popup in the stacking "
                      f"order (bottom first): {order}")
        self.s.key("Escape")
        wait_until("the save dialog to close", lambda: self.s.window(SAVE_TITLE) is None, 10)
        self.settle()
        self.close_with_done(switch, self.origin)

    def switch_state(self, ring):
        """The DIP switch's value, as its accessible description tells which switches are
        ON ("switch 1 ON, switch 2 OFF": switch 1 is the higher bit), with the position
        list's text."""
        frame_acc = self.a11y.frame(ring.caption)
        switch = self.a11y.find(frame_acc, role="image", name="DIP switch")
        combo = self.a11y.find(frame_acc, role="combo box")
        if switch is None or combo is None:
            return None, None, None
        bits = "".join("1" if part.endswith(" ON") else "0"
                       for part in switch.description.split(", "))
        # The list is named for what it chooses; its editor shows the item.
        editor = self.a11y.find(combo, role="text", showing=False)
        return switch, int(bits, 2), self.a11y.text(editor) if editor is not None else None

    def check_double_click(self, ring):
        """One click on the switch steps it once; a fast double-click steps it twice (both
        presses count), and the position list follows."""
        switch, value, text = self.switch_state(ring)
        if switch is None:
            self.fail("dip-switch", "the DIP switch popup has no switch or no position list")
            return
        self.click_at(self.phys(self.a11y.extents(switch)))
        self.settle()
        _, after, after_text = self.switch_state(ring)
        want = (value + 1) % 4
        if (after, after_text) != (want, COMBO_ITEMS[want]):
            self.fail("dip-switch", f"one click on the DIP switch at value {value} ({text!r}) "
                      f"left value {after} ({after_text!r}); expected {want} "
                      f"({COMBO_ITEMS[want]!r})")
        value, text = after, after_text
        self.s.apart()
        self.s.double_click()
        self.settle()
        _, after, after_text = self.switch_state(ring)
        want = (value + 2) % 4
        if (after, after_text) != (want, COMBO_ITEMS[want]):
            self.fail("dip-switch", f"a fast double-click on the DIP switch at value {value} "
                      f"({text!r}) left value {after} ({after_text!r}); two steps give {want} "
                      f"({COMBO_ITEMS[want]!r})")

    def check_dropdown(self, ring):
        frame_acc = self.a11y.frame(ring.caption)
        combo = self.a11y.find(frame_acc, role="combo box")
        x, y, w, h = self.phys(self.a11y.extents(combo))
        arrow = (x + w - 10 * self.scale, y, 8 * self.scale, h)
        self.click_at(arrow)

        def items():
            found = self.a11y.find_all(self.a11y.frame(ring.caption), role="list item")
            return found if len(found) == len(COMBO_ITEMS) and \
                all(self.a11y.extents(i)[2] > 0 for i in found) else None
        try:
            shown = wait_until("the position list to drop down", items, 5)
        except SessionError:
            self.fail("dropdown", "a click on the position list's arrow did not drop it down")
            return
        self.settle()
        shot = self.shot("dropdown")
        self.check_texts(ring.caption + " drop-down list", None, shot,
                         [(i, "list item", i.name, FORM_FONT_PX, 0) for i in shown],
                         at_least=len(COMBO_ITEMS))
        self.s.key("Escape")
        self.settle()

    def open_from_help_menu(self, entry_name, title):
        """Opens a window through the Help menu, with clicks."""
        self.open_from_menu("Help", entry_name, title)

    def open_from_menu(self, heading, entry_name, title):
        """Opens a window through one of the main window's menus, with clicks."""
        main_acc = self.a11y.frame(MAIN_TITLE)
        menu = self.a11y.find(main_acc, role="menu item", name=heading)
        hx, hy, hw, hh = self.phys(self.a11y.extents(menu))
        self.click_at((hx, hy, hw, hh))

        def entry():
            item = self.a11y.find(self.a11y.frame(MAIN_TITLE), role="menu item",
                                  name=entry_name)
            return item if item is not None and self.a11y.extents(item)[2] > 0 else None
        item = wait_until(f"the {heading} menu to open", entry, 10)
        x, y, w, h = self.phys(self.a11y.extents(item))
        # Straight down into the menu first: on the way across the menu bar, a heading
        # beside this one would open its own menu instead.
        self.s.move(hx + hw // 2, y + h // 2)
        self.click_at((x, y, w, h))
        wait_until(f"the window {title!r}", lambda: self.s.window(title), 10)
        self.settle()

    def check_tech(self):
        self.open_from_help_menu("Technical Support", TECH_TITLE)
        tech = self.a11y.frame(TECH_TITLE)
        self.check_texts(TECH_TITLE, tech, self.shot("tech"))
        close = self.a11y.find(tech, role="push button", name="Close")
        self.click_at(self.phys(self.a11y.extents(close)))
        wait_until("the technical-support window to close",
                   lambda: self.s.window(TECH_TITLE) is None, 10)

    def step(self, name):
        now = time.monotonic()
        print(f"  {now - self.started:6.1f} s  {name}", flush=True)

    def run_checks(self):
        self.step("started")
        self.check_help_centred()
        self.check_texts(HELP_TITLE, self.a11y.frame(HELP_TITLE), self.shot("help"),
                         at_least=2)
        self.close_help()
        self.step("help window checked and closed")
        shot = self.check_board()
        origin = self.origin
        self.check_rings_at_rest(shot, origin)
        self.check_texts(MAIN_TITLE, self.a11y.frame(MAIN_TITLE), shot)
        self.step("board, rings and main window checked")
        self.minimise_and_restore()
        self.check_board("after the main window was minimised and restored")
        self.step("board checked after minimising and restoring")
        self.check_restore()
        self.check_board("after the main window was restored and maximised again")
        self.step("restored at its designed place and size, and maximised again")
        for ring in self.rings:
            self.check_hover(ring, origin)
        self.step("hovering checked")
        for ring in self.rings:
            if self.check_pin(ring, origin) is None:
                continue
            self.check_title_double_click(ring)
            if self.a11y.find(self.a11y.frame(ring.caption), role="combo box"):
                self.check_double_click(ring)
                self.check_dropdown(ring)
            self.close_with_done(ring, origin)
        self.step("pinning, DIP switch and list checked")
        self.check_tech()
        self.step("technical-support window checked")
        keyboard_checks.run(self)
        self.step("keyboard and screen reader checked")

    # ---- random input -------------------------------------------------------------------

    KEYS = ["Tab", "Return", "Escape", "space", "Up", "Down", "Left", "Right", "Home", "End",
            "Prior", "Next", "BackSpace", "Delete"] + list("abcdefghijklmnopqrstuvwxyz0123")

    def random_input(self, seed, count, batch=100):
        """Sends at least `count` X input events, chosen by a generator seeded with `seed`,
        over the program's windows, and checks the program after every `batch` of them."""
        rng = random.Random(seed)
        known = {MAIN_TITLE, HELP_TITLE, TECH_TITLE} | {r.caption for r in self.rings}
        # The stream starts with the help and support windows open beside the main window.
        for entry_name, title in (("How to use this program", HELP_TITLE),
                                  ("Technical Support", TECH_TITLE)):
            if self.s.window(title) is None:
                self.open_from_help_menu(entry_name, title)
        first = self.s.events
        restarts = 0
        self.step(f"random input: seed {seed}, {count} events")
        while self.s.events - first < count:
            batch_end = min(first + count, self.s.events + batch)
            headings = self._menu_headings()
            while self.s.events < batch_end and self.s.program_alive():
                self._random_action(rng, headings)
            sent = self.s.events - first
            if not self.s.program_alive():
                code = self.s.program.returncode
                if code == 0:  # the stream found a way to Exit after all: start again
                    restarts += 1
                    print(f"random input: the program ended normally after {sent} events; "
                          "starting it again. The last actions: " + "; ".join(self.recent),
                          flush=True)
                    self.restart()
                    continue
                self.fail("random", f"the program died (exit status {code}) during random "
                          f"input, seed {seed}, after {sent} of {count} events")
                return
            problem = self._check_windows(known)
            if problem:
                self.fail("random", f"{problem} after {sent} of {count} random events, seed "
                          f"{seed}")
                return
        self.step(f"random input: {self.s.events - first} events sent, {restarts} restarts")
        print("  windows open, counted before each action: " +
              ", ".join(f"{t!r} {n}" for t, n in sorted(self.seen.items())), flush=True)
        self.shot("random-input-end")

    def _menu_headings(self):
        """The menu bar's headings on the screen, by name."""
        headings = {}
        bar = self.a11y.find(self.a11y.frame(MAIN_TITLE), role="menu bar")
        for i in range(bar.childCount if bar is not None else 0):
            item = bar.getChildAtIndex(i)
            if item is not None:
                headings[item.name] = self.phys(self.a11y.extents(item))
        return headings

    def _random_action(self, rng, headings):
        """One random action: a move, a click of any button or the wheel, a double-click, a
        drag or a key, somewhere in one of the program's windows; now and then a click on a
        menu heading. Open menus and drop-down lists are aimed at half of the time. The File
        heading, which leads to Exit, is left alone."""
        windows = self.s.windows()
        if not any(w.title == MAIN_TITLE for w in windows):
            # Closing: nothing to aim at until the program has ended.
            wait_until("the program to end without its main window",
                       lambda: not self.s.program_alive(), 20)
            return
        for w in windows:
            self.seen[w.title if not w.override else "menus and lists"] += 1
        file_title = headings.get("File")
        # The File menu, open under its heading, holds Exit: Escape closes it first.
        file_menus = [w.client for w in windows if w.override and file_title and
                      abs(w.client[0] - file_title[0]) <= 2 * self.scale]
        if file_menus:
            self.s.key("Escape")
            self.recent.append("key Escape (the File menu was open)")
            return
        menus = [w for w in windows if w.override]
        if menus and rng.random() < 0.5:
            win = rng.choice(menus)
        else:
            win = rng.choice([w for w in windows if not w.override])
        x0, y0, w, h = win.client

        def anywhere():
            while True:
                x, y = x0 + rng.randrange(max(1, w)), y0 + rng.randrange(max(1, h))
                if not (file_title and inside(file_title, x, y)):
                    return x, y
        x, y = anywhere()
        kind = rng.random()
        where = f"at ({x}, {y}) in {win.title or 'a menu or list'}"
        if kind < 0.4:
            self.s.move(x, y, steps=rng.randint(1, 4))
            done = f"move {where}"
        elif kind < 0.6:
            self.s.move(x, y, steps=1)
            button = rng.choice((1, 1, 1, 2, 3, 4, 5))
            self.s.click(button)
            done = f"click button {button} {where}"
        elif kind < 0.7:
            self.s.move(x, y, steps=1)
            self.s.double_click()
            done = f"double-click {where}"
        elif kind < 0.75:  # a drag
            self.s.move(x, y, steps=1)
            self.s.press()
            to = anywhere()
            self.s.move(*to, steps=3)
            self.s.release()
            done = f"drag {where} to {to}"
        elif kind < 0.95:
            key = rng.choice(self.KEYS)
            shift = rng.random() < 0.1
            self.s.key(key, ("Shift_L",) if shift else ())
            done = f"key {'Shift+' if shift else ''}{key}"
        else:
            others = [(name, r) for name, r in sorted(headings.items()) if name != "File"]
            done = "no menu heading"
            if others:
                name, (hx, hy, hw, hh) = rng.choice(others)
                self.s.move(hx + hw // 2, hy + hh // 2, steps=1)
                self.s.click()
                done = f"click menu heading {name}"
        self.recent.append(done)
        if not self.s.program_alive():
            return
        # The next action starts from what this one did, so that a seed gives one stream:
        # openbox passes on what it held, the program handles it, openbox manages the
        # windows the program opened.
        if not self.s.wm_sync(20):
            raise SessionError("openbox stopped answering during random input")
        main = self.s.window(MAIN_TITLE)
        if main is not None and not self.s.ping(main, timeout=20) and self.s.program_alive():
            raise SessionError("the program stopped answering during random input")
        self.s.wm_sync(20)

    def _check_windows(self, known):
        """The program answers, over X and over the accessibility bus; it shows only its
        own windows, each once and within the screen; and a ring is lit exactly while its
        popup is open."""
        self.s.wm_sync(20)
        for _ in range(2):  # the second answer comes after the repaints the input asked for
            if not self.s.ping(self.main_window(), timeout=20):
                return "the program does not answer _NET_WM_PING"
        try:
            if self.a11y.frame(MAIN_TITLE) is None:
                return "the program's main window is gone from the accessibility bus"
        except Exception as e:
            return f"the program does not answer on the accessibility bus ({e})"
        titles = []
        for w in self.s.windows():
            x, y, width, height = w.frame
            if x < 0 or y < 0 or x + width > self.s.width or y + height > self.s.height:
                return f"{w} lies outside the {self.s.width} x {self.s.height} screen"
            if not w.override:
                if w.title not in known:
                    return f"an unknown window is open: {w}"
                titles.append(w.title)
        doubles = {t for t in titles if titles.count(t) > 1}
        if doubles:
            return f"more than one window is open for {sorted(doubles)}"
        if self.main_window().frame == (0, 0, self.s.width, self.s.height):
            for ring in self.rings:
                shown = ring.caption in titles
                look = [None]

                def agrees():
                    look[0] = self.ring_look(None, ring, self.origin)[0]
                    # None: mostly covered by other windows, or caught mid-repaint
                    return look[0] is not None and (look[0] == "rest") != shown
                try:
                    wait_until(f"ring {ring.caption!r} to agree with its popup", agrees, 2,
                               interval=0.1)
                except SessionError:
                    if look[0] is not None:
                        state = "open" if shown else "closed"
                        return (f"ring {ring.caption!r} shows its {look[0]} picture while its "
                                f"popup is {state}")
        return None

    def restart(self):
        program = self.s.start_program(*self.program_args)
        self.wait_started(program)


def main():
    args = session_parser(__doc__, timeout=280).parse_args()
    width, height = (int(v) for v in args.size.lower().split("x"))
    seed = int(os.environ.get("SETTINGS_DESKTOP_SEED", "1"))
    count = int(os.environ.get("SETTINGS_DESKTOP_EVENTS", "3000"))

    def body(session, failures):
        test = DesktopTest(session, args, failures)
        test.program_args = ([args.settings], program_environment(scale=args.scale))
        test.wait_started(session.start_program(*test.program_args))
        test.run_checks()
        test.random_input(seed, count)

    return run_session(args, width, height, args.scale,
                       f"desktop test at {width} x {height}, scale {args.scale}, seed {seed}, "
                       f"{count} random events", "desktop", body,
                       context=f" (seed {seed}, {count} random events)")


if __name__ == "__main__":
    sys.exit(main())
