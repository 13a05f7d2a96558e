#!/usr/bin/python3
"""Desktop test of where the program's windows stand under another window manager than
openbox (xfwm4): window managers frame, place, maximise and stack windows each in their own
way, and the program must not depend on one of them.

It runs on the same private desktop as desktop_test.py (Xvfb, D-Bus with the accessibility
bus), with xfwm4 as the window manager, and checks with desktop_test.py's checks:
  - the help window is centred over the main window;
  - the maximised main window shows the whole photograph at its centred place, each ring at
    rest over it;
  - restored (the window manager's "unmaximise"), the main window has its designed client
    size at its designed place, the whole frame on the screen; maximised again, it fills the
    screen and the photograph is whole and centred again;
  - pointing at each ring opens its popup at its place;
  - the save dialog of File > Save Setup Sheet as PDF..., opened while a popup is pinned,
    stands above the popup in the X server's stacking order.
No random input: desktop_test.py sends that under openbox.

By hand, from the build folder:
    ctest -R desktop_xfwm4 --output-on-failure
or directly:
    /usr/bin/python3 tests/desktop/wm_test.py --settings build/app/Settings --wm xfwm4 \\
        --size 1024x768 --workdir /tmp/desktop-xfwm4
(--scale 2 runs the program at Qt's scale factor 2, as on --size 2560x1440.)
SETTINGS_DESKTOP_SHOTS=1 keeps a screenshot of every step in the working folder.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop_test import (DesktopTest, fresh_home, program_environment, run_session,  # noqa: E402
                          session_parser)
from xsession import WINDOW_MANAGERS  # noqa: E402


class WindowManagerTest(DesktopTest):
    def run_checks(self):
        self.step(f"started under {self.s.wm}")
        self.check_help_centred()
        self.close_help()
        shot = self.check_board()
        self.check_rings_at_rest(shot, self.origin)
        self.step("help window, board and rings checked")
        self.check_restore()
        self.check_board("after the main window was restored and maximised again")
        self.step("restored at its designed place and size, and maximised again")
        for ring in self.rings:
            self.check_hover(ring, self.origin)
        self.step("hovering checked")
        self.check_dialog_above_pinned_popup()
        self.step("the save dialog over a pinned popup checked")
        if not self.s.ping(self.main_window()):
            self.fail("end", "the program no longer answers")


def main():
    parser = session_parser(__doc__, timeout=110)
    parser.add_argument("--wm", default="xfwm4", choices=WINDOW_MANAGERS,
                        help="the window manager to run")
    args = parser.parse_args()
    args.settings = os.path.abspath(args.settings)
    width, height = (int(v) for v in args.size.lower().split("x"))
    home = fresh_home(args.workdir)

    def body(session, failures):
        test = WindowManagerTest(session, args, failures)
        test.program_args = ([args.settings], program_environment(scale=args.scale, home=home))
        test.wait_started(session.start_program(*test.program_args))
        test.run_checks()

    return run_session(args, width, height, args.scale,
                       f"window-manager desktop test: {args.wm} at {width} x {height}, scale "
                       f"{args.scale}",
                       f"{args.wm} desktop", body, wm=args.wm)


if __name__ == "__main__":
    sys.exit(main())
