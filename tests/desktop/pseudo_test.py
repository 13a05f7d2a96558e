#!/usr/bin/python3
"""Desktop test of the pseudo-translation: no text escapes the translation system.

The build makes a pseudo-translation in which every text is wrapped in « and » and carries it
for the pseudo-locale en_XA. The program runs under LANG=en_XA.UTF-8 on the same private
desktop as desktop_test.py (Xvfb, openbox, D-Bus with the accessibility bus). Its windows and
every popup (opened through their menu entries) and the support window are walked on the
accessibility bus: every name, description and text a person or a screen reader meets must
be marked, and so must the text of the setup sheet that `--sheet` writes. A text without the
markers was shown without going through the translation system. Digits, punctuation and the
names the form gives (the company and the card) are names, the same in every language.

By hand, from the build folder:
    ctest -R desktop_pseudo --output-on-failure
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop_test import (Accessibility, program_environment, run_session,  # noqa: E402
                          session_parser)
from xsession import SessionError, wait_until  # noqa: E402

# Chosen as a user chooses a language: LANG, with nothing set that comes before it.
PSEUDO_LOCALE = {"LANG": "en_XA.UTF-8", "LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": ""}


def marked(text):
    return f"\u00ab{text}\u00bb"


def form_strings(path, names):
    """The values of the string properties `names` in a form description."""
    found = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            match = re.match(r"\s*(\w+) = '((?:[^']|'')*)'\s*$", line)
            if match and match.group(1) in names:
                found.append(match.group(2).replace("''", "'"))
    return found


def escaped(text, names):
    """What of `text` went without translation: the text with its marked spans (nested ones
    too), the given names, digits and punctuation taken out."""
    rest = text
    while True:
        stripped = re.sub("\u00ab[^\u00ab\u00bb]*\u00bb", " ", rest)
        if stripped == rest:
            break
        rest = stripped
    for name in sorted(names, key=len, reverse=True):
        rest = rest.replace(name, " ")
    return re.sub(r"[\W\d_]+", " ", rest).strip()


class PseudoTest:
    def __init__(self, session, args, failures):
        self.s = session
        self.args = args
        self.failures = failures
        self.names = form_strings(args.form, {"CompanyName", "CardNameA", "CardNameB"})
        self.titles = form_strings(args.form, {"Title"})
        self.seen = set()

    def start(self):
        env = program_environment()
        env.update(PSEUDO_LOCALE)
        program = self.s.start_program([self.args.settings], env)
        main_title, help_title = marked("Setup"), marked("Instructions for Settings utility")

        def started():
            if program.poll() is not None:
                raise SessionError(f"the program exited with {program.returncode} at start")
            return self.s.window(main_title) and self.s.window(help_title)
        wait_until("the main window and the help window, their titles marked", started, 60)
        self.a11y = Accessibility(program.pid)
        wait_until("the program on the accessibility bus",
                   lambda: self.a11y.frame(help_title) is not None, 30)

    def texts(self, acc):
        """What a person or a screen reader meets of one accessible object."""
        found = [("name", acc.name), ("description", acc.description)]
        try:
            found.append(("text", self.a11y.text(acc)))
        except NotImplementedError:
            pass
        return [(kind, text) for kind, text in found if text]

    def walk(self, where):
        """Checks every object of the program's windows and menus, shown or not."""
        app = self.a11y.app()
        checked = 0
        for i in range(app.childCount):
            frame = app.getChildAtIndex(i)
            if frame is None:
                continue
            for acc in [frame] + self.a11y.find_all(frame, showing=False):
                role = acc.getRoleName()
                for kind, text in self.texts(acc):
                    checked += 1
                    left = escaped(text, self.names)
                    key = (role, kind, text)
                    if left and key not in self.seen:
                        self.seen.add(key)
                        self.failures.add("untranslated", f"{role} {kind} {text!r} ({where}) "
                                          f"shows {left!r} without the markers")
        if checked == 0:
            self.failures.add("untranslated", f"no text found on the accessibility bus ({where})")
        return checked

    def open_by_menu(self, caption, title):
        item = self.a11y.menu_item(caption)
        if item is None:
            self.failures.add("menu", f"no menu entry {caption!r} on the accessibility bus")
            return
        item.queryAction().doAction(0)
        wait_until(f"the window {title!r}", lambda: self.s.window(title) is not None, 10)

    def run(self):
        self.walk("at start")
        for title in self.titles:
            self.open_by_menu(marked(title), marked(title))
        self.open_by_menu(marked("Technical Support"), marked("Technical Support"))
        count = self.walk("every popup and the support window open")
        print(f"{count} texts checked on the accessibility bus", flush=True)
        self.check_sheet()

    def check_sheet(self):
        target = os.path.join(self.args.workdir, "pseudo-sheet.pdf")
        if os.path.exists(target):
            os.remove(target)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", **PSEUDO_LOCALE)
        run = subprocess.run([self.args.settings, "--sheet", target, "--position", "2"],
                             env=env, capture_output=True, text=True, timeout=60,
                             cwd=self.args.workdir)
        if run.returncode != 0:
            self.failures.add("sheet", f"--sheet exited with {run.returncode}: {run.stderr}")
            return
        text = subprocess.run(["pdftotext", target, "-"], capture_output=True, text=True,
                              timeout=60).stdout
        if marked("Stack position") not in text:
            self.failures.add("sheet", f"the sheet's text has no marked words: {text!r}")
        left = escaped(text, self.names)
        if left:
            self.failures.add("untranslated", f"the setup sheet shows {left!r} without the "
                              "markers")


def main():
    args = session_parser(__doc__, timeout=110).parse_args()
    width, height = (int(v) for v in args.size.lower().split("x"))

    def body(session, failures):
        test = PseudoTest(session, args, failures)
        test.start()
        test.run()

    return run_session(args, width, height, 1, f"pseudo-translation walk at {width} x {height}",
                       "pseudo-translation", body)


if __name__ == "__main__":
    sys.exit(main())
