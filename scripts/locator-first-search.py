#!/usr/bin/python3
"""Watches fernwick-locator as an assistive tool does, over AT-SPI: waits
until the search that its window starts with has ended, prints the
transcript, and presses Exit.

    locator-first-search.py PID COMPLETION

PID is the process whose end means the program will not come (the command
that builds and starts it); COMPLETION the transcript's last line expected,
such as "Search completed, 3 devices found.". Exits with 0 when the
transcript ends with it, 1 otherwise. Needs the D-Bus session and X display
of the program, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 in the program's
environment, and Debian's python3-pyatspi.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

# Bounds that only keep a broken start from hanging: the command may build
# the program first, and the search takes its five seconds.
START_BOUND_S = 1200
SEARCH_BOUND_S = 60
TITLE = "Fernwick Locator 4.0.2"


def fail(message):
    print("locator-first-search: FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def wait_for(what, bound_s, pid, find):
    deadline = time.monotonic() + bound_s
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        found = find()
        if found is not None:
            return found
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            fail("the command ended before %s was seen" % what)
        time.sleep(0.2)
    fail("not seen within %d s: %s" % (bound_s, what))


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "fernwick-locator":
            return app
    return None


def first(root, test):
    return next((node for node in walk(root) if test(node)), None)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount).replace("\u2029", "\n").replace("\r", "")


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click"):
            action.doAction(i)
            return
    fail("%s offers no press action" % node.name)


def main():
    pid, completion = int(sys.argv[1]), sys.argv[2]
    app = wait_for("the program", START_BOUND_S, pid, program)
    window = wait_for("its window", SEARCH_BOUND_S, pid, lambda: first(
        app, lambda n: n.name == TITLE and n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)))
    transcript = wait_for("the transcript", SEARCH_BOUND_S, pid,
                          lambda: first(window, lambda n: n.getRole() == pyatspi.ROLE_TEXT))
    # The button reads Search again once the search has ended.
    wait_for("the end of the search", SEARCH_BOUND_S, pid, lambda: first(
        window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Search"))
    shown = text_of(transcript)
    print(shown, end="" if shown.endswith("\n") else "\n")
    press(first(window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Exit"))
    if shown.rstrip("\n").splitlines()[-1:] != [completion]:
        fail("the transcript does not end with %r" % completion)


main()
