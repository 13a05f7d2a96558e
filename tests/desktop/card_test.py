#!/usr/bin/python3
"""Desktop test of a card read from its own form file (--card), and of the setup sheet.

It runs on the same private desktop as desktop_test.py (Xvfb, openbox, D-Bus with the
accessibility bus) and with its checks, pointed at the card's form and photograph:
  - the card's whole photograph lies at its centred place, each ring at rest over it;
  - pointing at each ring opens its popup and lights it; rings that share a title and kind
    (linked rings) light together and go back to rest together;
  - the DIP switch, clicked through every position of the card's list, shows each
    position's switches ON and OFF (read from the screen's pixels), tells screen readers the
    same, and the list follows;
  - the File menu's "Save Setup Sheet as PDF..." and "Print Setup Sheet..." open the file and
    print dialogs; Escape cancels them, nothing is written and the program keeps working;
  - `--sheet FILE --position N` for the card, started on that desktop, writes a one-page PDF
    and maps no window, on the platform it chooses itself and on xcb asked for by name.

By hand, from the build folder:
    ctest -R desktop_card --output-on-failure
or directly:
    /usr/bin/python3 tests/desktop/card_test.py --settings build/app/Settings \
        --card examples/ain816.form --size 1280x1024 --workdir /tmp/desktop-card
SETTINGS_DESKTOP_SHOTS=1 keeps a screenshot of every step in the working folder.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from Xlib import X, display, error  # noqa: E402

import pictures  # noqa: E402
from desktop_test import (FORM_FONT_PX, MAIN_TITLE, DesktopTest, fresh_home,  # noqa: E402
                          overlaps, program_environment, read_form, run_session)
from xsession import SessionError, mapped_font_files, wait_until  # noqa: E402

SAVE_TITLE = "Save Setup Sheet as PDF"
PRINT_TITLE = "Print Setup Sheet"


def list_items(path, name):
    """The Items.Strings of the component `name` in a form description."""
    items = []
    inside_component = inside_list = False
    with open(path, encoding="utf-8") as source:
        for line in source:
            text = line.strip()
            if re.match(rf"object {name}: \w+$", text):
                inside_component = True
            elif inside_component and text == "Items.Strings = (":
                inside_list = True
            elif inside_list:
                match = re.match(r"'((?:[^']|'')*)'(\))?$", text)
                if not match:
                    break
                items.append(match.group(1).replace("''", "'"))
                if match.group(2):
                    break
    return items


def read_levers(pixels, count):
    """The switches ON and OFF as the screen shows a DIP switch: each slot is a column of
    grey with the white lever at its top end (ON) or its bottom end (OFF), outlined in black.
    Returns the value (switch 1 the highest bit), or None with what was seen instead."""
    px = np.asarray(pixels, np.int16)
    grey = (np.abs(px - 128).max(axis=2) <= 24)
    white = px.min(axis=2) >= 224
    columns = np.flatnonzero(grey.sum(axis=0) >= 3)
    runs = np.split(columns, np.flatnonzero(np.diff(columns) > 1) + 1) if columns.size else []
    if len(runs) != count:
        return None, f"{len(runs)} slots of grey on the screen, expected {count}"
    value = 0
    for i, run in enumerate(runs):
        x = int(run[len(run) // 2])
        rows = np.flatnonzero(grey[:, x])
        top, bottom = int(rows[0]), int(rows[-1])
        below = bottom + 2 < px.shape[0] and white[bottom + 2, x]
        above = top >= 2 and white[top - 2, x]
        # Above the slot of a switch that is OFF may lie the white "ON" label: the end below
        # decides first.
        if not below and not above:
            return None, (f"switch {i + 1}: no lever at either end of its slot (rows {top} "
                          f"to {bottom}, column {x})")
        if not below:
            value |= 1 << (count - 1 - i)
    return value, "read"


class MapWatch:
    """Every window created or mapped on the screen from now on, seen through a connection
    of its own (so the session's own event bookkeeping is left as it is)."""

    def __init__(self, display_name):
        self.display = display.Display(display_name)
        root = self.display.screen().root
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()
        self.created = []
        self.mapped = []

    def read(self):
        while self.display.pending_events():
            ev = self.display.next_event()
            if ev.type == X.CreateNotify:
                self.created.append(ev.window.id)
            elif ev.type == X.MapNotify:
                self.mapped.append(self._describe(ev.window, ev.override))

    def _describe(self, win, override):
        try:
            name = win.get_wm_name() or ""
            cls = win.get_wm_class() or ()
        except error.XError:
            name, cls = "", ()
        kind = "unmanaged window" if override else "window"
        return f"{kind} 0x{win.id:x} {name!r} {'.'.join(cls)}".rstrip()

    def close(self):
        self.read()
        self.display.close()


class CardTest(DesktopTest):
    def __init__(self, session, args, failures):
        super().__init__(session, args, failures)
        self.settings = args.settings
        self.card = args.card
        self.components = read_form(args.form)
        self.switch_count = self.components["DipSwitch1"].get("NumSwitches", 3)
        self.positions = list_items(args.form, "ComboBox1")
        self.home = os.path.join(self.workdir, "home")

    # ---- rings --------------------------------------------------------------------------

    def wait_popup(self, ring, shown, why):
        """As in the default card's checks; each popup that opens is also checked to leave
        its rings free."""
        popup = super().wait_popup(ring, shown, why)
        if shown and popup:
            self.check_rings_free(ring, popup)
        return popup

    def check_rings_free(self, ring, popup):
        """A popup covers none of the rings it belongs to, frame included: those show it
        lit, and a popup whose frame opens under the pointer on its ring is not left by the
        pointer where the program sees it (the window manager's frame is not the popup's),
        so it stays open after the pointer has gone."""
        origin = self.origin or self.board_origin()[2]
        for r in [ring] + self.linked(ring):
            rect = self.ring_rect(r, origin)
            if overlaps(popup.frame, rect):
                self.fail("popup-covers-ring", f"popup {ring.caption!r} with its frame at "
                          f"{popup.frame} covers ring {r.name} at {rect} (screen pixels)")

    def linked(self, ring):
        """The other rings that light with this one: the same title and kind."""
        return [r for r in self.rings if r is not ring and r.title == ring.title and
                r.kind == ring.kind]

    def check_linked(self, ring, origin):
        """Pointing at a ring lights every ring linked with it; leaving puts them all back
        to rest, while the rings not linked stay at rest throughout."""
        others = self.linked(ring)
        self.approach(ring, origin)
        if self.wait_popup(ring, True, "pointing at a linked ring") is None:
            return
        for other in others:
            self.wait_look(other, origin, ("lit", "glow"),
                           f"pointing at ring {ring.name} linked with {other.name}")
        for other in self.rings:
            if other is not ring and other not in others:
                look = self.ring_look(None, other, origin)[0]
                if look not in ("rest", None):
                    self.fail("ring-light", f"pointing at ring {ring.name}, ring {other.name} "
                              f"that is not linked with it shows its {look} picture")
        self.shot(f"linked-{ring.name}")
        self.s.move(*self.leave_point(ring, origin))
        if self.wait_popup(ring, False, "leaving a linked ring") is not None:
            for other in [ring] + others:
                self.wait_look(other, origin, ("rest",), f"after leaving ring {ring.name}")

    # ---- the DIP switch -----------------------------------------------------------------

    def switch_pixels(self, switch):
        return self.s.grab(self.phys(self.a11y.extents(switch)))

    def check_switch_walk(self, ring):
        """Clicks the switch once per position of the list: each click steps to the next
        position, after the last back to the first. The screen's levers, the switch's
        accessible description and the list's text all follow."""
        switch, value, text = self.switch_state(ring)
        if switch is None:
            self.fail("dip-switch", "the DIP switch popup has no switch or no position list")
            return
        count = len(self.positions)
        shown, how = read_levers(self.switch_pixels(switch), self.switch_count)
        if (value, shown) != (0, 0) or text != self.positions[0]:
            self.fail("dip-switch", f"before any click the switch reads {value} to screen "
                      f"readers and {shown} ({how}) on the screen, the list {text!r}; expected "
                      f"0 and {self.positions[0]!r}")
        seen = set()
        for step in range(1, count + 1):
            want = step % count
            self.click_at(self.phys(self.a11y.extents(switch)))
            self.settle()
            switch, value, text = self.switch_state(ring)
            pixels = None
            shown, how = None, ""

            def drawn():
                nonlocal pixels, shown, how
                pixels = self.switch_pixels(switch)
                shown, how = read_levers(pixels, self.switch_count)
                return shown == want
            try:
                wait_until(f"the switch to show position {want}", drawn, 2, interval=0.05)
            except SessionError:
                pass
            if self.keep_shots:
                self.shot(f"switch-{want}")
            seen.add(pixels.tobytes())
            if (value, shown, text) != (want, want, self.positions[want]):
                self.fail("dip-switch", f"click {step} on the switch: screen readers are told "
                          f"{value}, the screen shows {shown} ({how}), the list says {text!r}; "
                          f"expected {want} ({self.positions[want]!r})")
            else:
                self.check_list_text(ring, text)
        if len(seen) != count:
            self.fail("dip-switch", f"the switch showed {len(seen)} different drawings for "
                      f"{count} positions")

    def check_list_text(self, ring, words):
        """The position list shows its words whole in its box, left of its arrow. A list that
        cannot be typed in reaches the suite's text check through its text part, whose
        tolerance for hinting lets the last character or two go; here the room is the box
        the words are drawn in, and the words must fill what they need within that
        tolerance."""
        combo = self.a11y.find(self.a11y.frame(ring.caption), role="combo box")
        x, y, w, h = self.a11y.extents(combo)
        # The frame takes two pixels a side; the arrow's button is as wide as the box is high.
        room = self.phys((x + 2, y + 2, w - 4 - h, h - 4))
        if self.measure is None:
            self.measure = pictures.TextMeasure(mapped_font_files(self.s.program.pid))
        whole, details = self.measure.check(self.s.grab(room), words, FORM_FONT_PX,
                                            self.scale)
        if self.verbose:
            print(f"    list {words!r}: {details}", flush=True)
        if not whole:
            verdict = "may be cut" if details.startswith("cannot tell") else "is cut"
            self.fail("text", f"the position list's text {words!r} {verdict}: {details}")

    # ---- the File menu's setup-sheet entries --------------------------------------------

    def check_sheet_dialog(self, entry, title):
        """The entry opens its dialog, which maps a window of the program; Escape closes it,
        and the program still answers and shows its popups."""
        watch = MapWatch(self.s.env["DISPLAY"])
        try:
            self.open_from_menu("File", entry, title)
        except SessionError as e:
            self.fail("sheet-dialog", f"File > {entry}: {e}")
            watch.close()
            return
        watch.close()
        if not watch.mapped:
            self.fail("sheet-dialog", f"the dialog {title!r} is on the screen, yet no window "
                      "was seen mapped: the window watch sees nothing")
        dialog = self.s.window(title)
        self.shot(f"dialog-{re.sub(r'[^a-z]+', '-', title.lower())}")
        self.s.key("Escape")
        try:
            wait_until(f"the dialog {title!r} to close on Escape",
                       lambda: self.s.window(title) is None, 10)
        except SessionError as e:
            self.fail("sheet-dialog", str(e))
            return
        self.settle()
        if dialog is not None and self.s.active_window() == dialog.xid:
            self.fail("sheet-dialog", f"the closed dialog {title!r} is still the active window")

    def check_still_working(self, ring, origin):
        self.approach(ring, origin)
        if self.wait_popup(ring, True, "after the setup-sheet dialogs were cancelled"):
            self.wait_look(ring, origin, ("glow", "lit"), "after the dialogs were cancelled")
        self.s.move(*self.leave_point(ring, origin))
        self.wait_popup(ring, False, "leaving the ring after the dialogs were cancelled")

    def written_files(self):
        found = []
        for top in (self.home,):
            for folder, _, files in os.walk(top):
                found.extend(os.path.relpath(os.path.join(folder, f), top) for f in files)
        return sorted(found)

    # ---- --sheet ------------------------------------------------------------------------

    def check_sheet_command(self, platform, position):
        """--sheet on this desktop writes a one-page PDF, exits 0 and maps no window."""
        out = tempfile.mkdtemp(prefix="settings-sheet-")
        try:
            target = os.path.join(out, "card sheet.pdf")
            argv = [self.settings, "--card", self.card, "--sheet", target]
            if position is not None:
                argv += ["--position", str(position)]
            env = dict(self.s.env, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home,
                                                                                ".config"))
            env.pop("QT_QPA_PLATFORM", None)
            if platform:
                env["QT_QPA_PLATFORM"] = platform
            how = f"--sheet with {'QT_QPA_PLATFORM=' + platform if platform else 'no platform set'}"
            watch = MapWatch(self.s.env["DISPLAY"])
            proc = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, cwd=out)
            try:
                stdout, stderr = proc.communicate(timeout=30)
            except subprocess.TimeoutExpired:
                proc.kill()
                stdout, stderr = proc.communicate()
                self.fail("sheet", f"{how} did not end within 30 s")
            # Whatever the program asked of the X server has been done once the server
            # answers this connection's next request.
            watch.display.sync()
            watch.close()
            messages = (stdout + stderr).decode(errors="replace").strip()
            if proc.returncode != 0:
                self.fail("sheet", f"{how} exited with {proc.returncode}: {messages!r}",
                          with_shot=False)
            if watch.mapped:
                self.fail("sheet", f"{how} mapped windows: {watch.mapped}")
            files = sorted(os.listdir(out))
            if files != [os.path.basename(target)]:
                self.fail("sheet", f"{how} left {files} in its folder, expected only "
                          f"{os.path.basename(target)!r}", with_shot=False)
                return
            with open(target, "rb") as sheet:
                head = sheet.read(5)
            info = subprocess.run(["pdfinfo", target], capture_output=True, text=True)
            pages = re.search(r"^Pages:\s+(\d+)", info.stdout, re.M)
            if head != b"%PDF-" or not pages or pages.group(1) != "1":
                self.fail("sheet", f"{how} wrote no one-page PDF: starts {head!r}, pdfinfo "
                          f"says {info.stdout.strip() or info.stderr.strip()!r}",
                          with_shot=False)
            words = " ".join(subprocess.run(["pdftotext", target, "-"], capture_output=True,
                                            text=True).stdout.split())
            want = self.positions[position if position is not None else 0]
            if f"Stack position {want}" not in words:
                self.fail("sheet", f"{how}: the sheet does not name the position {want!r}",
                          with_shot=False)
            print(f"    {how}: exit {proc.returncode}, {len(watch.created)} windows created, "
                  f"{len(watch.mapped)} mapped", flush=True)
        finally:
            shutil.rmtree(out, ignore_errors=True)

    # ---- the run ------------------------------------------------------------------------

    def run_checks(self):
        self.step("started")
        self.close_help()
        shot = self.check_board()
        origin = self.origin
        self.check_rings_at_rest(shot, origin)
        self.check_texts(MAIN_TITLE, self.a11y.frame(MAIN_TITLE), shot)
        self.step("photograph, rings and main window checked")
        for ring in self.rings:
            self.check_hover(ring, origin)
        self.step("every ring's popup checked")
        linked = [r for r in self.rings if self.linked(r)]
        if not linked:
            self.fail("ring-light", "the card has no linked rings to check", with_shot=False)
        for ring in linked:
            self.check_linked(ring, origin)
        self.step(f"linked rings checked: {', '.join(r.name for r in linked)}")
        switch_ring = next((r for r in self.rings
                            if r.caption == self.switch_caption()), None)
        if switch_ring is None or self.check_pin(switch_ring, origin) is None:
            self.fail("dip-switch", "no popup with the DIP switch could be pinned")
        else:
            self.check_switch_walk(switch_ring)
            self.close_with_done(switch_ring, origin)
        self.step(f"DIP switch walked through {len(self.positions)} positions")
        before = self.written_files()
        self.check_sheet_dialog("Save Setup Sheet as PDF...", SAVE_TITLE)
        self.check_sheet_dialog("Print Setup Sheet...", PRINT_TITLE)
        written = [f for f in self.written_files() if f not in before]
        if written:
            self.fail("sheet-dialog", f"the cancelled dialogs left files behind in the home "
                      f"folder: {written}", with_shot=False)
        self.check_still_working(self.rings[0], origin)
        self.step("setup-sheet dialogs opened and cancelled")
        self.s.move(*self.free_point(()), steps=1)
        self.settle()
        self.check_sheet_command(None, len(self.positions) - 1)
        self.check_sheet_command("xcb", None)
        self.step("--sheet checked")
        if not self.s.ping(self.main_window()):
            self.fail("end", "the program no longer answers")

    def switch_caption(self):
        """The caption of the ring whose popup holds the DIP switch: the ring whose panel
        holds the switch."""
        panel = self.components["DipSwitch1"]["parent"]
        for ring in self.rings:
            if self.components[ring.name]["RadioPanel"] == panel:
                return ring.caption
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--settings", required=True, help="the Settings binary")
    parser.add_argument("--card", required=True, help="the card's form file")
    parser.add_argument("--size", required=True, help="screen size, WIDTHxHEIGHT")
    parser.add_argument("--scale", type=int, default=1, help="QT_SCALE_FACTOR")
    parser.add_argument("--workdir", default=os.getcwd())
    parser.add_argument("--timeout", type=int, default=110,
                        help="seconds before the run gives up and cleans up")
    args = parser.parse_args()
    args.settings = os.path.abspath(args.settings)
    args.card = os.path.abspath(args.card)
    args.form = args.card
    picture = re.search(r"Picture = '([^']+)'", open(args.card, encoding="utf-8").read())
    args.board = os.path.join(os.path.dirname(args.card), picture.group(1))
    width, height = (int(v) for v in args.size.lower().split("x"))
    home = fresh_home(args.workdir)

    def body(session, failures):
        test = CardTest(session, args, failures)
        test.program_args = ([args.settings, "--card", args.card],
                             program_environment(scale=args.scale, home=home))
        test.wait_started(session.start_program(*test.program_args))
        test.run_checks()

    return run_session(args, width, height, args.scale,
                       f"card desktop test: {args.card} at {width} x {height}, "
                       f"scale {args.scale}", "card desktop", body)


if __name__ == "__main__":
    sys.exit(main())
