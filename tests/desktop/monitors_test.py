#!/usr/bin/python3
"""Desktop test of the program on two monitors, of the restored main window, and of a dialog
over a pinned popup.

It runs on the same private desktop as desktop_test.py (Xvfb, openbox, D-Bus with the
accessibility bus), with one X screen of two monitors side by side, made by
`xrandr --setmonitor`, and checks:
  - started with the pointer on the right monitor, the main window opens maximised there,
    and the help window centred over it;
  - restored (the window manager's "unmaximise"), the main window has its designed client
    size at its designed place on its monitor, the whole frame on the screen; maximised again,
    it fills the monitor;
  - moved to the left monitor through the window manager and maximised there, the popups
    opened after the move stand at their places on the left monitor (the panel's place moved
    with the board, relative to the monitor); moved back, the other popups stand at theirs on
    the right monitor, and so does the technical-support window;
  - the save dialog of File > Save Setup Sheet as PDF..., opened while a popup is pinned,
    stands above the popup in the X server's stacking order.

By hand, from the build folder:
    ctest -R desktop_monitors --output-on-failure
or directly:
    /usr/bin/python3 tests/desktop/monitors_test.py --settings build/app/Settings \\
        --form app/template.form --board assets/board.jpg --size 2560x1024 \\
        --workdir /tmp/desktop-monitors
SETTINGS_DESKTOP_SHOTS=1 keeps a screenshot of every step in the working folder.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop_test import (HELP_TITLE, MAIN_TITLE, TECH_TITLE, DesktopTest,  # noqa: E402
                          fresh_home, program_environment, run_session, within)
from xsession import SessionError, wait_until  # noqa: E402

class MonitorsTest(DesktopTest):
    def __init__(self, session, args, failures, monitors):
        super().__init__(session, args, failures)
        self.monitors = monitors
        self.monitor = monitors[1]  # where the main window is meant to be

    def maximised_on(self, monitor):
        main = self.s.window(MAIN_TITLE)
        return main is not None and main.frame == monitor

    # ---- checks -------------------------------------------------------------------------

    def popup_place(self, ring, popup):
        """Where the popup's frame belongs: its panel's declared place moved as far as the
        board moved when it centred itself, on the main window's monitor, held within it."""
        bx, by, _ = self.board_origin()
        mx, my, mw, mh = self.monitor
        left = mx + ring.panel_left + bx - self.design_left
        top = my + ring.panel_top + by - self.design_top
        width, height = popup.frame[2], popup.frame[3]
        left = max(mx, min(left, mx + mw - width))
        top = max(my, min(top, my + mh - height))
        return left, top

    def check_on_monitor(self, title, why):
        window = self.s.window(title)
        if window is None:
            self.fail("monitor", f"{why}: the window {title!r} is not on the screen")
        elif not within(self.monitor, window.frame):
            self.fail("monitor", f"{why}: the window {title!r} has its frame at {window.frame}, "
                      f"not within the main window's monitor {self.monitor}")
        return window

    def check_started_under_pointer(self):
        main = self.main_window()
        if main.frame != self.monitor:
            self.fail("monitor", f"started with the pointer on the monitor {self.monitor}, the "
                      f"maximised main window has its frame at {main.frame}")
        help_ = self.check_on_monitor(HELP_TITLE, "at start")
        if help_ is not None:
            centre = (help_.frame[0] + help_.frame[2] / 2, help_.frame[1] + help_.frame[3] / 2)
            want = (main.frame[0] + main.frame[2] / 2, main.frame[1] + main.frame[3] / 2)
            if abs(centre[0] - want[0]) > 1 or abs(centre[1] - want[1]) > 1:
                self.fail("monitor", f"the help window is centred at {centre}, the main window "
                          f"at {want}")

    def check_popups(self, why, rings):
        """The popups of `rings`, none of them built before, open on the main window's
        monitor (a popup keeps the place it was built at)."""
        self.check_board(why)
        for ring in rings:
            self.check_hover(ring, self.origin)

    def check_tech_window(self):
        self.open_from_help_menu("Technical Support", TECH_TITLE)
        self.check_on_monitor(TECH_TITLE, "opened from the Help menu")
        tech = self.a11y.frame(TECH_TITLE)
        close = self.a11y.find(tech, role="push button", name="Close")
        self.click_at(self.phys(self.a11y.extents(close)))
        wait_until("the technical-support window to close",
                   lambda: self.s.window(TECH_TITLE) is None, 10)
        self.settle()

    def move_main_to(self, monitor):
        # The pointer on the far side of the other monitor, where neither the restored window
        # nor the moved one lies: a ring that came under it on the way would open its popup
        # on the monitor the window leaves.
        far_x = 10 if monitor[0] > 0 else self.s.width - 10
        self.s.move(far_x, self.s.height - 10, steps=1)
        self.settle()
        main = self.main_window()
        self.s.set_maximised(main, False)
        wait_until("the main window to be restored", lambda: not self.maximised_on(self.monitor),
                   10)
        self.settle()
        self.s.move_frame(self.main_window(), monitor[0] + 50, monitor[1] + 50)
        wait_until("the main window to move",
                   lambda: within(monitor, self.main_window().frame), 10)
        self.settle()
        self.s.set_maximised(self.main_window(), True)
        self.monitor = monitor
        wait_until("the main window to be maximised on the other monitor",
                   lambda: self.maximised_on(monitor), 10)
        self.settle()

    def run_checks(self):
        # Each ring's popup is checked where it is first built: a popup keeps its place.
        # The pointer's ways between checks may cross rings, so the popups checked after a
        # move are opened first thing after it.
        self.step("started")
        self.check_started_under_pointer()
        self.close_help()
        # Restored before the window manager moved it (which makes its place the user's).
        self.check_restore(self.monitor)
        self.step("restore checked")
        self.move_main_to(self.monitors[0])
        self.check_popups("moved to the left monitor", self.rings[2:-1])
        self.step("popups checked after a move to the left monitor")
        self.move_main_to(self.monitors[1])
        self.check_popups("moved back to the right monitor", self.rings[:2] + [self.rings[-1]])
        self.step("popups checked after the move back to the right monitor")
        self.check_tech_window()
        self.check_dialog_above_pinned_popup()
        self.step("technical support and the save dialog checked")
        if not self.s.ping(self.main_window()):
            self.fail("end", "the program no longer answers")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--settings", required=True, help="the Settings binary")
    parser.add_argument("--form", required=True, help="app/template.form")
    parser.add_argument("--board", required=True, help="assets/board.jpg")
    parser.add_argument("--size", default="2560x1024",
                        help="the X screen, WIDTHxHEIGHT, split into two monitors side by side")
    parser.add_argument("--workdir", default=os.getcwd())
    parser.add_argument("--timeout", type=int, default=110,
                        help="seconds before the run gives up and cleans up")
    args = parser.parse_args()
    args.settings = os.path.abspath(args.settings)
    args.scale = 1
    width, height = (int(v) for v in args.size.lower().split("x"))
    half = width // 2
    monitors = [(0, 0, half, height), (half, 0, width - half, height)]
    home = fresh_home(args.workdir)

    def body(session, failures):
        if not shutil.which("xrandr"):
            raise SessionError("xrandr is not installed: run scripts/deps.sh")
        for name, (x, y, w, h), output in zip(("left", "right"), monitors, ("screen", "none")):
            subprocess.run(["xrandr", "--setmonitor", name, f"{w}/{w // 4}x{h}/{h // 4}+{x}+{y}",
                            output], env=session.env, check=True, stdout=subprocess.DEVNULL,
                           timeout=30)
        listed = subprocess.run(["xrandr", "--listmonitors"], env=session.env, check=True,
                                capture_output=True, text=True, timeout=30).stdout
        if not listed.startswith("Monitors: 2"):
            raise SessionError(f"the screen was not split into two monitors: {listed!r}")
        # The pointer on the right monitor when the program starts.
        session.move(monitors[1][0] + monitors[1][2] // 2, monitors[1][3] // 2, steps=1)
        test = MonitorsTest(session, args, failures, monitors)
        test.program_args = ([args.settings], program_environment(home=home))
        test.wait_started(session.start_program(*test.program_args))
        test.run_checks()

    return run_session(args, width, height, 1,
                       f"monitors desktop test: {width} x {height} as two monitors",
                       "monitors desktop", body)


if __name__ == "__main__":
    sys.exit(main())
