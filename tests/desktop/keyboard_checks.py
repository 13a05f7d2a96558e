"""Desktop checks with the keyboard alone and a screen reader's view, run by desktop_test.py
after its pointer checks: every key goes through the X server (XTest), every answer is read
from the accessibility bus (AT-SPI) or the screen.

  - the main window is a frame named "Setup", each popup a dialog named by its caption;
  - the help window's and the support window's texts are readable;
  - Return in the help window starts the walk-through: the DIP switch popup opens, pinned,
    and its ring reads as checked and expanded;
  - Tab in a popup goes to the position list, a combo box named "Stack position" whose
    editor carries the name too and shows the item, then Previous, Next and Done; a new position changes the switch's ON/OFF description and
    raises a value-change event;
  - Escape closes the popup and gives the focus back to its ring, which shows a focus mark;
  - Tab, Shift+Tab and the arrow keys move the focus between the rings in walk-through order;
  - Space on a ring opens its popup; Space on Next walks on, and the focus follows.
"""

import numpy as np

from xsession import SessionError, wait_until

MAIN_TITLE = "Setup"
HELP_TITLE = "Instructions for Settings utility"
TECH_TITLE = "Technical Support"
# The rings in walk-through order: the "&Settings" entries, then the "&Options" ones.
COMBO_ITEMS = ["Position 0 (directly on processor board)", "Position 2", "Position 1",
               "Position 3"]
WALK_ORDER = ["Dip Switches", "PCI/104 Connector", "PC/104 Connector", "Header 1", "Header 2"]


class KeyboardChecks:
    def __init__(self, test):
        self.t = test
        self.s = test.s
        self.a11y = test.a11y
        self.events = []
        self.listener = None

    # ---- the accessibility bus ------------------------------------------------------------

    def frame_of(self, title):
        return wait_until(f"{title!r} on the accessibility bus",
                          lambda: self.a11y.frame(title), 10)

    def role(self, acc):
        return acc.getRoleName()

    def has_state(self, acc, state):
        return acc.getState().contains(state)

    def focused(self):
        """The accessible that has the keyboard focus, in any shown window of the program:
        its name and role, or None."""
        app = self.a11y.app()
        for i in range(app.childCount if app is not None else 0):
            window = app.getChildAtIndex(i)
            if window is None or not self.a11y.showing(window):
                continue
            stack = [window]
            while stack:
                node = stack.pop()
                if self.has_state(node, self.a11y.pyatspi.STATE_FOCUSED) and node is not window:
                    return node
                for j in range(node.childCount):
                    child = node.getChildAtIndex(j)
                    if child is not None and self.a11y.showing(child):
                        stack.append(child)
        return None

    def focus_name(self):
        acc = self.focused()
        if acc is None:
            return None
        # On Linux Qt names a combo box by its item and puts the list's name on its editor.
        if acc.getRoleName() == "combo box":
            editor = self.a11y.find(acc, role="text")
            if editor is not None and editor.name:
                return editor.name
        return acc.name

    def wait_focus(self, name, why):
        try:
            wait_until(f"the focus on {name!r}", lambda: self.focus_name() == name, 5)
            return True
        except SessionError:
            acc = self.focused()
            what = "nothing" if acc is None else \
                f"{acc.name!r} ({acc.getRoleName()} in {acc.parent.getRoleName()} " \
                f"{acc.parent.name!r})"
            self.t.fail("keyboard", f"{why}: the focus is on {what}, expected {name!r}")
            return False

    def tab_to(self, name, why, most=7):
        """Presses Tab until the focus is on `name`: a popup shown again keeps the focus
        where it was when it closed, so the cycle is entered wherever that was."""
        for _ in range(most):
            self.key("Tab")
            if self.focus_name() == name:
                return True
        return self.wait_focus(name, why)

    def ring(self, caption):
        return self.a11y.find(self.a11y.frame(MAIN_TITLE), role="push button", name=caption)

    def ring_states(self, caption):
        acc = self.ring(caption)
        if acc is None:
            return set()
        p = self.a11y.pyatspi
        names = {"checked": p.STATE_CHECKED, "expanded": p.STATE_EXPANDED,
                 "focused": p.STATE_FOCUSED, "focusable": p.STATE_FOCUSABLE}
        return {n for n, st in names.items() if self.has_state(acc, st)}

    def listen(self):
        from gi.repository import Atspi
        self.Atspi = Atspi

        def heard(event):
            try:
                self.events.append((event.type, event.source.name if event.source else None))
            except Exception:  # noqa: BLE001 - an object gone meanwhile
                self.events.append((event.type, None))
        self.listener = Atspi.EventListener.new(heard)
        for kind in ("object:property-change:accessible-value",
                     "object:property-change:accessible-description"):
            self.listener.register(kind)

    def pump(self):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def heard(self, kind, name):
        self.pump()
        return any(t.startswith(kind) and n == name for t, n in self.events)

    # ---- keys -----------------------------------------------------------------------------

    def key(self, name, modifiers=()):
        self.s.key(name, modifiers)
        self.t.settle()

    def wait_active(self, title):
        window = wait_until(f"the window {title!r}", lambda: self.s.window(title), 10)
        wait_until(f"the window {title!r} to become active",
                   lambda: self.s.active_window() == self.s.window(title).xid, 10)
        return window

    # ---- checks ---------------------------------------------------------------------------

    def check_frames_and_texts(self):
        main = self.a11y.frame(MAIN_TITLE)
        if self.role(main) != "frame":
            self.t.fail("a11y", f"the main window reads as {self.role(main)!r}, not a frame")
        self.t.open_from_help_menu("How to use this program", HELP_TITLE)
        help_acc = self.frame_of(HELP_TITLE)
        texts = [self.a11y.text(acc) for acc in self.a11y.find_all(help_acc, role="text")]
        if not any("This program will help you configure" in text for text in texts):
            self.t.fail("a11y", f"the help text is not readable on the bus: {texts!r}")
        for caption in WALK_ORDER:
            acc = self.ring(caption)
            if acc is None:
                self.t.fail("a11y", f"ring {caption!r} is not a push button on the bus")
            elif not acc.description:
                self.t.fail("a11y", f"ring {caption!r} has no description")

    def check_walk_through_start(self):
        """Return in the help window presses Start: the DIP switch popup opens, pinned."""
        self.wait_active(HELP_TITLE)
        self.key("Return")
        first = WALK_ORDER[0]
        popup = self.wait_active(first)
        if popup is None:
            return False
        dialog = self.frame_of(first)
        if self.role(dialog) != "dialog":
            self.t.fail("a11y", f"popup {first!r} reads as {self.role(dialog)!r}, not a dialog")
        states = self.ring_states(first)
        if not {"checked", "expanded"} <= states:
            self.t.fail("a11y", f"ring {first!r} with its popup pinned open reads as {states}")
        return True

    def check_position_list(self):
        """Tab reaches the position list; a new position reaches the switch, whose ON/OFF
        description follows, with a value-change event; Tab goes on to the buttons."""
        first = WALK_ORDER[0]
        if not self.tab_to("Stack position", "Tab round the DIP switch popup"):
            return
        dialog = self.a11y.frame(first)
        switch = self.a11y.find(dialog, role="image", name="DIP switch")
        if switch is None:
            self.t.fail("a11y", "the DIP switch is not on the bus")
            return
        combo = self.a11y.find(dialog, role="combo box")
        editor = self.a11y.find(combo, role="text") if combo is not None else None
        if editor is None:
            self.t.fail("a11y", "the position list has no editor on the bus")
            return
        if combo.name != "Stack position":
            self.t.fail("a11y", f"the position list reads as {combo.name!r}, not 'Stack position'")
        items = COMBO_ITEMS
        index = items.index(self.a11y.text(editor))
        # One item on, or back from the last; the item's index is the switch's value.
        key, after_index = ("Down", index + 1) if index < len(items) - 1 else ("Up", index - 1)
        self.events.clear()
        self.key(key)
        try:
            wait_until("the switch's value-change event",
                       lambda: self.heard("object:property-change:accessible-value",
                                          "DIP switch"), 5)
        except SessionError:
            self.t.fail("a11y", f"no value-change event from the DIP switch; heard "
                        f"{self.events!r}")
        after = self.a11y.find(self.a11y.frame(first), role="image", name="DIP switch")
        item = self.a11y.text(editor)
        levers = ", ".join(f"switch {n} {'ON' if after_index & bit else 'OFF'}"
                           for n, bit in ((1, 2), (2, 1)))
        if (after.description, item) != (levers, items[after_index]):
            self.t.fail("a11y", f"{key} in the position list at {items[index]!r}: switch "
                        f"{after.description!r}, list {item!r}; expected {levers!r}, "
                        f"{items[after_index]!r}")
        self.key("Up" if key == "Down" else "Down")
        for name in ("Previous", "Next", "Done"):
            self.key("Tab")
            self.wait_focus(name, "Tab in the DIP switch popup")

    def check_escape(self, caption):
        """Escape closes the popup and gives the focus to its ring, with a mark on it."""
        self.key("Escape")
        try:
            wait_until(f"popup {caption!r} to close", lambda: self.s.window(caption) is None, 5)
        except SessionError:
            self.t.fail("keyboard", f"Escape did not close popup {caption!r}")
            return
        self.wait_active(MAIN_TITLE)
        self.wait_focus(caption, f"Escape in popup {caption!r}")
        states = self.ring_states(caption)
        if states & {"checked", "expanded"}:
            self.t.fail("a11y", f"ring {caption!r} with its popup closed reads as {states}")
        self.check_mark(caption, True)

    def ring_by_caption(self, caption):
        return next(r for r in self.t.rings if r.caption == caption)

    def mark_pixels(self, caption):
        """How many device pixels of the ring's outermost edge are near black or near white:
        the focus mark's dashes, or the photograph's few."""
        ring = self.ring_by_caption(caption)
        x, y, w, h = self.t.ring_rect(ring, self.t.origin)
        seen = self.s.grab((x, y, w, h)).astype(int)
        edge = np.concatenate([seen[0], seen[-1], seen[:, 0], seen[:, -1]])
        dark = (edge.max(axis=1) < 40).sum()
        light = (edge.min(axis=1) > 215).sum()
        return dark, light, len(edge)

    def check_mark(self, caption, shown):
        if self.t.keep_shots:
            self.t.shot(f"focus-{'on' if shown else 'off'}-{caption.replace('/', '')}")
        def marked():
            dark, light, total = self.mark_pixels(caption)
            return dark > total // 5 and light > total // 5
        try:
            wait_until(f"the focus mark on {caption!r} {'on' if shown else 'off'}",
                       lambda: marked() == shown, 3, interval=0.1)
        except SessionError:
            dark, light, total = self.mark_pixels(caption)
            self.t.fail("focus-mark", f"ring {caption!r} {'shows no' if shown else 'shows a'} "
                        f"focus mark: of its {total} edge pixels {dark} are near black and "
                        f"{light} near white")

    def check_ring_keys(self):
        """From the first ring, Tab goes through the rings in walk-through order and around;
        Shift+Tab and the arrow keys go as they should."""
        order = WALK_ORDER
        for step in range(1, len(order) + 1):
            self.key("Tab")
            self.wait_focus(order[step % len(order)], f"Tab number {step} from the first ring")
        self.check_mark(order[0], True)
        self.check_mark(order[1], False)
        for key, modifiers, want in (("Right", (), 1), ("Down", (), 2), ("Left", (), 1),
                                     ("Up", (), 0), ("Tab", ("Shift_L",), 4)):
            self.key(key, modifiers)
            self.wait_focus(order[want], f"{'+'.join(modifiers + (key,))}")

    def check_space_and_next(self):
        """Space on a ring opens its popup; Space on Next walks on and the focus follows."""
        start, following = WALK_ORDER[1], WALK_ORDER[2]
        self.key("Tab")
        self.key("Tab")
        if not self.wait_focus(start, "two Tabs from the last ring"):
            return
        self.key("space")
        if self.wait_active(start) is None:
            return
        states = self.ring_states(start)
        if not {"checked", "expanded"} <= states:
            self.t.fail("a11y", f"ring {start!r} after Space reads as {states}")
        if not self.tab_to("Previous", f"Tab round popup {start!r}"):
            return
        self.key("Tab")
        if not self.wait_focus("Next", f"Tab in popup {start!r} after Previous"):
            return
        self.key("space")
        self.wait_active(following)
        if self.s.window(start) is not None:
            self.t.fail("keyboard", f"Next left popup {start!r} open")
        self.check_escape(following)

    def check_support_text(self):
        self.t.open_from_help_menu("Technical Support", TECH_TITLE)
        tech = self.frame_of(TECH_TITLE)
        texts = [self.a11y.text(acc) for acc in self.a11y.find_all(tech, role="text")]
        if not any(text.startswith("There are several ways to get technical support.")
                   for text in texts):
            self.t.fail("a11y", f"the support text is not readable on the bus: {texts!r}")
        self.wait_active(TECH_TITLE)
        self.key("Escape")
        wait_until("the support window to close", lambda: self.s.window(TECH_TITLE) is None, 5)

    def run(self):
        self.listen()
        self.t.rest_pointer()
        self.check_frames_and_texts()
        if not self.check_walk_through_start():
            return
        self.check_position_list()
        self.check_escape(WALK_ORDER[0])
        self.check_ring_keys()
        self.check_space_and_next()
        self.check_support_text()
        self.t.rest_pointer()


def run(test):
    """The keyboard and screen-reader checks on a running DesktopTest."""
    checks = KeyboardChecks(test)
    try:
        checks.run()
    finally:
        if checks.listener is not None:
            for kind in ("object:property-change:accessible-value",
                         "object:property-change:accessible-description"):
                checks.listener.deregister(kind)
