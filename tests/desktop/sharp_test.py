#!/usr/bin/python3
"""Desktop test: the photograph is sharp on a high-density screen.

Starts Settings on its own Xvfb and openbox (tests/desktop/xsession.py) with QT_SCALE_FACTOR
set (2 or 1.5), closes the help window with Alt+F4, reads the screen where the board lies and
compares it, away from the rings, with two pictures of the card at the screen's density:
  - the double-size picture (assets/board@2x.jpg), at a factor of 2 as it is, at 1.5 scaled
    down smoothly;
  - the normal picture (assets/board.jpg) enlarged, each pixel repeated, as Qt draws a picture
    that has no double size.
The screen must match the first closely and the second clearly worse. Since the two pictures
show the same card, their difference lies in the fine detail, which is what the check reads.

    /usr/bin/python3 tests/desktop/sharp_test.py --settings build/app/Settings --scale 1.5 \
        --size 1920x1080 --workdir /tmp/sharp
"""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

import pictures  # noqa: E402
from desktop_test import Accessibility, read_form, session_parser  # noqa: E402
from xsession import SessionError, XSession, wait_until  # noqa: E402

MAIN_TITLE = "Setup"
HELP_TITLE = "Instructions for Settings utility"


def resized(pixels, size, method):
    return np.asarray(Image.fromarray(np.asarray(pixels, dtype=np.uint8)).resize(size, method),
                      dtype=np.float32)


def main():
    args = session_parser(__doc__, timeout=120, scale=float).parse_args()
    width, height = (int(v) for v in args.size.lower().split("x"))
    s = args.scale
    os.makedirs(args.workdir, exist_ok=True)

    def give_up(signum, frame):
        raise SessionError(f"the run took longer than {args.timeout} s")
    signal.signal(signal.SIGALRM, give_up)
    signal.alarm(args.timeout)

    components = read_form(args.form)
    board = components["BoardImage1"]
    board_w, board_h = board["Width"], board["Height"]
    device_w, device_h = round(board_w * s), round(board_h * s)
    # Away from the rings (and a margin), in device pixels.
    mask = np.ones((device_h, device_w), bool)
    for c in components.values():
        if c["class"] == "TBoardHighlight":
            x0, y0 = int((c["Left"] - 3) * s), int((c["Top"] - 3) * s)
            x1, y1 = int((c["Left"] + c["Width"] + 3) * s), int((c["Top"] + c["Height"] + 3) * s)
            mask[max(0, y0):y1, max(0, x0):x1] = False
    # A few pixels in from the edges, where resampling meets the window's background.
    edge = int(3 * s)
    mask[:edge, :] = mask[-edge:, :] = False
    mask[:, :edge] = mask[:, -edge:] = False
    sharp = resized(pictures.load_rgb(args.board2x), (device_w, device_h), Image.BILINEAR)
    enlarged = resized(pictures.load_rgb(args.board), (device_w, device_h), Image.NEAREST)

    session = XSession(width, height, s, args.workdir)
    print(f"sharpness test at {width} x {height}, scale {s:g}; working folder {args.workdir}",
          flush=True)
    failed = None
    try:
        session.start()
        program = session.start_program([args.settings], {
            "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_SCALE_FACTOR": f"{s:g}"})
        wait_until("the main window and the help window",
                   lambda: session.window(MAIN_TITLE) and session.window(HELP_TITLE), 60)
        a11y = Accessibility(program.pid)
        wait_until("the program on the accessibility bus",
                   lambda: a11y.frame(MAIN_TITLE) is not None, 30)
        # The help window lies over the board: Alt+F4 closes it once it is active.
        help_ = session.window(HELP_TITLE)
        if session.active_window() != help_.xid:
            x, y, w, _ = help_.frame
            session.move(x + w // 2, y + 4, steps=1)
            session.click()
        wait_until("the help window to become active",
                   lambda: session.active_window() == help_.xid, 10)
        session.key("F4", ("Alt_L",))
        wait_until("the help window to close", lambda: session.window(HELP_TITLE) is None, 10)
        main_window = session.window(MAIN_TITLE)
        session.move(main_window.client[0] + 2, main_window.client[1] + main_window.client[3] - 3)
        session.wm_sync()
        session.ping(main_window)
        session.ping(main_window)

        # The board is centred in the window's outer size, in the client area below the menu.
        frame_acc = a11y.frame(MAIN_TITLE)
        client = a11y.find(frame_acc, role="filler")
        menu_h = a11y.extents(client)[1] - a11y.extents(frame_acc)[1]
        bx = int((main_window.frame[2] / s - board_w) / 2)
        by = int((main_window.frame[3] / s - board_h) / 2)
        ex = main_window.client[0] + round(s * bx)
        ey = main_window.client[1] + round(s * (menu_h + by))

        def measure():
            shot = session.screenshot().astype(np.float32)
            best = None
            for dy in range(-3, 4):
                for dx in range(-3, 4):
                    x, y = ex + dx, ey + dy
                    seen = shot[y:y + device_h, x:x + device_w]
                    if seen.shape[:2] != (device_h, device_w):
                        continue
                    to_sharp = float(np.abs(seen - sharp).mean(axis=2)[mask].mean())
                    if best is None or to_sharp < best[0]:
                        to_enlarged = float(np.abs(seen - enlarged).mean(axis=2)[mask].mean())
                        best = (to_sharp, to_enlarged, (x, y), shot)
            return best
        result = [None]

        def close_enough():
            result[0] = measure()
            return result[0] is not None and result[0][0] < 4
        try:
            wait_until("the photograph on the screen", close_enough, 10, interval=0.3)
        except SessionError:
            pass
        if result[0] is None:
            failed = f"the board's place at ({ex}, {ey}) lies off the screen"
        else:
            to_sharp, to_enlarged, where, shot = result[0]
            print(f"board at {where} (expected about ({ex}, {ey})): mean difference "
                  f"{to_sharp:.2f} to the double-size picture, {to_enlarged:.2f} to the "
                  "picture enlarged", flush=True)
            pictures.save_png(shot[where[1]:where[1] + device_h, where[0]:where[0] + device_w],
                              os.path.join(args.workdir, "board-on-screen.png"))
            if to_sharp >= 4 or to_sharp > 0.6 * to_enlarged:
                failed = (f"the photograph on the screen is not the double-size picture: mean "
                          f"difference {to_sharp:.2f} to it, {to_enlarged:.2f} to the normal "
                          "picture enlarged (see board-on-screen.png)")
    except SessionError as e:
        failed = str(e)
    finally:
        signal.alarm(0)
        session.stop()
    if failed:
        print(f"FAIL sharp: {failed}", flush=True)
        return 1
    print("the photograph is sharp")
    return 0


if __name__ == "__main__":
    sys.exit(main())
