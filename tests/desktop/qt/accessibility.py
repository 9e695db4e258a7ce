#!/usr/bin/python3
"""The main window as an assistive tool sees it over AT-SPI: its buttons,
texts and dialogs found by their names and driven.

    accessibility.py HOST

HOST is fernwick-accessibility-host. Runs inside a D-Bus session of its own
(dbus-run-session), with Debian's python3-pyatspi, on an X display of its
own (xvfb-run): Qt's offscreen platform has no AT-SPI bridge.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

BOUND_S = 20


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def wait_for(what, find):
    deadline = time.monotonic() + BOUND_S
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass  # the events that came meanwhile
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    fail("not found within %d s: %s" % (BOUND_S, what))


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def named(root, role, name):
    for node in walk(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def text_of(node):
    """The text of an edit, its lines ending in line feeds."""
    text = node.queryText()
    return text.getText(0, text.characterCount).replace("\u2029", "\n")


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Click"):
            started = time.monotonic()
            action.doAction(i)
            return time.monotonic() - started
    fail("%s offers no press action" % node.name)


# A popup menu is no child of the application: a tool learns of it from the
# events that it shows and takes the focus.
popups = []


def note_popup(event):
    source = event.source
    if source is not None and source.getRole() in (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU):
        popups.append(source)


def main():
    host = sys.argv[1]
    pyatspi.Registry.registerEventListener(note_popup, "object:state-changed", "window", "focus")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    window_process = subprocess.Popen([host], stdin=subprocess.PIPE, env=environment)
    try:
        app = wait_for("the program", lambda: application(os.path.basename(host)))
        window = wait_for("the main window",
                          lambda: named(app, pyatspi.ROLE_DIALOG, "Fernwick Locator 4.0.2")
                          or named(app, pyatspi.ROLE_FRAME, "Fernwick Locator 4.0.2"))

        # During the search the button is announced by what it does: Stop.
        stop = wait_for("the Stop button", lambda: named(window, pyatspi.ROLE_PUSH_BUTTON, "Stop"))
        if named(window, pyatspi.ROLE_PUSH_BUTTON, "Search") is not None:
            fail("a button named Search while the search runs")
        for caption in ("Configure", "Exit"):
            wait_for(caption, lambda: named(window, pyatspi.ROLE_PUSH_BUTTON, caption))
        transcript = wait_for("the transcript", lambda: next(
            (n for n in walk(window) if n.getRole() == pyatspi.ROLE_TEXT), None))
        if not text_of(transcript).startswith("Searching for remote devices, please wait."):
            fail("transcript: %r" % text_of(transcript))

        press(stop)
        wait_for("the Search button after Stop",
                 lambda: named(window, pyatspi.ROLE_PUSH_BUTTON, "Search"))
        wait_for("the completion text (%r)" % text_of(transcript),
                 lambda: transcript if text_of(transcript).rstrip("\n").endswith(
                     "Search completed, 1 device found.") else None)

        # The menu key opens the window's menu; choosing About returns at once
        # and the About box opens after it.
        window_process.stdin.write(b"menu\n")
        window_process.stdin.flush()
        about_item = wait_for("the About entry", lambda: next(
            (item for menu in popups for item in [named(
                menu, pyatspi.ROLE_MENU_ITEM, "About Fernwick Locator...")] if item), None))
        took = press(about_item)
        if took > 2:
            fail("choosing About took %.1f s: it waited for the box" % took)
        about = wait_for("the About box", lambda: named(app, pyatspi.ROLE_DIALOG, "About Fernwick Locator"))
        icon = next((n for n in walk(about) if n.name == "Fernwick Locator icon"), None)
        if icon is None:
            fail("the About box's icon is not announced as the program's icon: %s"
                 % [n.name for n in walk(about)])
        if any(n.name == "IDR_MAINFRAME" for n in walk(about)):
            fail("a control of the About box is announced as IDR_MAINFRAME")
        press(wait_for("OK", lambda: named(about, pyatspi.ROLE_PUSH_BUTTON, "OK")))
        wait_for("the About box to close", lambda: None if named(
            app, pyatspi.ROLE_DIALOG, "About Fernwick Locator") else app)

        press(wait_for("Exit", lambda: named(window, pyatspi.ROLE_PUSH_BUTTON, "Exit")))
        if window_process.wait(timeout=BOUND_S) != 0:
            fail("the program ended with %d" % window_process.returncode)
    finally:
        if window_process.poll() is None:
            window_process.kill()
            window_process.wait()
    print("accessibility: buttons, transcript and About box found by name and driven")


main()
