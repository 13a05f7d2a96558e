#!/usr/bin/python3
"""Desktop test of the program in another language: nothing is cut.

The program runs under LANG=<locale> on the same private desktop as desktop_test.py (Xvfb,
openbox, D-Bus with the accessibility bus), and the desktop suite's cut-text check reads every
label, button and list of the help window, the main window, each popup (opened through its
menu entry, pinned, then closed with its Done button) and the support window off the screen:
each shows its text whole. The texts to expect come from the language's translation file, so
that the check knows the windows' titles and the rings' names in that language.

By hand, from the build folder:
    ctest -R desktop_language --output-on-failure
"""

import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop_test import (HELP_TITLE, MAIN_TITLE, TECH_TITLE, Accessibility,  # noqa: E402
                          DesktopTest, program_environment, run_session, session_parser)
from xsession import SessionError, wait_until  # noqa: E402


def read_translations(path):
    """The translations of a Qt Linguist file, by context and source text."""
    words = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            words[(name, message.findtext("source"))] = message.findtext("translation")
    return words


class LanguageTest(DesktopTest):
    def __init__(self, session, args, failures):
        super().__init__(session, args, failures)
        self.words = read_translations(args.ts)
        self.locale = args.locale
        for ring in self.rings:
            ring.caption = self.tr("TMainForm", ring.title).replace("&", "")
        self.main_title = self.tr("TMainForm", MAIN_TITLE)
        self.help_title = self.tr("TSetupSupporter", HELP_TITLE)
        self.tech_title = self.tr("TSetupSupporter", TECH_TITLE)

    def tr(self, context, source):
        translated = self.words.get((context, source))
        if not translated:
            raise SessionError(f"{self.args_ts()} has no translation of {source!r} ({context})")
        return translated

    def args_ts(self):
        return f"the {self.locale} translation"

    def main_window(self):
        w = self.s.window(self.main_title)
        if w is None:
            raise SessionError("the main window is not on the screen")
        return w

    def start(self, settings):
        env = program_environment(scale=self.scale)
        env.update(LANG=f"{self.locale}.UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="")
        program = self.s.start_program([settings], env)

        def started():
            if program.poll() is not None:
                raise SessionError(f"the program exited with {program.returncode} at start")
            return self.s.window(self.main_title) and self.s.window(self.help_title)
        wait_until("the main window and the help window, their titles translated", started, 60)
        self.a11y = Accessibility(program.pid)
        wait_until("the program on the accessibility bus",
                   lambda: self.a11y.frame(self.help_title) is not None, 30)
        self.settle()

    def open_by_menu(self, caption, title):
        item = self.a11y.menu_item(caption)
        if item is None:
            raise SessionError(f"no menu entry {caption!r} on the accessibility bus")
        item.queryAction().doAction(0)
        wait_until(f"the window {title!r}", lambda: self.a11y.frame(title) is not None, 10)
        self.settle()
        return self.a11y.frame(title)

    def run(self):
        # The text sizes are those of the English windows: where= names the English window.
        self.check_texts(HELP_TITLE, self.a11y.frame(self.help_title), self.shot("help"),
                         at_least=2)
        self.check_texts(MAIN_TITLE, self.a11y.frame(self.main_title), self.shot("main"))
        done = self.tr("TPopupForm", "Done")
        for ring in self.rings:
            frame = self.open_by_menu(ring.caption, ring.caption)
            self.check_texts(ring.caption, frame, self.shot(f"popup-{ring.name}"), at_least=3)
            button = self.a11y.find(frame, role="push button", name=done)
            if button is None:
                raise SessionError(f"popup {ring.caption!r} has no button {done!r}")
            button.queryAction().doAction(0)
            wait_until(f"popup {ring.caption!r} to close",
                       lambda: self.a11y.frame(ring.caption) is None, 10)
            self.settle()
        tech_entry = self.tr("TMainForm", "&Technical Support").replace("&", "")
        frame = self.open_by_menu(tech_entry, self.tech_title)
        self.check_texts(TECH_TITLE, frame, self.shot("tech"))


def main():
    parser = session_parser(__doc__, timeout=110)
    parser.add_argument("--locale", required=True, help="the language, as in de_DE")
    parser.add_argument("--ts", required=True, help="the language's translation file")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.lower().split("x"))

    def body(session, failures):
        test = LanguageTest(session, args, failures)
        test.start(args.settings)
        test.run()

    return run_session(args, width, height, args.scale,
                       f"{args.locale} at {width} x {height}, scale {args.scale}",
                       f"{args.locale} cut-text", body)


if __name__ == "__main__":
    sys.exit(main())
