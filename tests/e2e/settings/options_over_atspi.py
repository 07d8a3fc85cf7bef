#!/usr/bin/python3
"""Drives Zintara's options dialog through the accessibility bus, as a screen
reader does: finds the tool bar's "Options" button on the bus and clicks
where the bus says it is, toggles every check box with its
"Toggle" action (which clicks nothing) and checks what follows from each.

    options_over_atspi.py ZINTARA

Run inside a session bus of its own (dbus-run-session); the bus starts the
accessibility bus and registry on demand. Prints one line per finding and
ends with status 0 when everything held, 1 otherwise, 2 when it could not
get as far as the dialog.
"""
import os
import subprocess
import sys
import time

import pyatspi

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_for(find, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes under us while windows open
            found = None
        if found:
            return found
        time.sleep(0.1)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Zintara":
            return app
    return None


def descendant(root, role, name):
    return pyatspi.findDescendant(
        root, lambda n: n is not None and n.getRole() == role and n.name == name)


def has(node, state):
    return node.getState().contains(state)


def act(node, action):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            return actions.doAction(i)
    raise RuntimeError("%s offers no %s action" % (node.name, action))


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        app = wait_for(application)
        if not app:
            print("Zintara never appeared on the accessibility bus", flush=True)
            return 2
        # A click where the bus places the button, not its "Press" action:
        # the action answers only once the command it runs has ended, and
        # this command waits for the modal dialog to close.
        options = wait_for(lambda: descendant(app, pyatspi.ROLE_PUSH_BUTTON, "Options"))
        if not options:
            print("no \"Options\" button", flush=True)
            return 2
        box = options.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                        str(box.y + box.height // 2), "click", "1"], check=True)
        dialog = wait_for(lambda: descendant(app, pyatspi.ROLE_DIALOG, "Option"))
        if not dialog:
            print("the options dialog did not open", flush=True)
            return 2

        def box(name):
            found = descendant(dialog, pyatspi.ROLE_CHECK_BOX, name)
            check(found is not None, "check box \"%s\" is on the bus" % name)
            return found

        run = box("Run at startup")
        dependents = [box("Change wallpaper on startup"),
                      box("Exit program after change wallpaper")]
        if run is None or None in dependents:
            return 1
        start = has(run, pyatspi.STATE_CHECKED)
        for step in range(2):
            act(run, "Toggle")
            checked = wait_for(lambda: has(run, pyatspi.STATE_CHECKED) != start, 5) is not None
            now = start != (step == 0)
            check(checked if step == 0 else not checked,
                  "\"Run at startup\" is %s after a toggle" % ("ticked" if now else "clear"))
            for dependent in dependents:
                check(wait_for(lambda: has(dependent, pyatspi.STATE_SENSITIVE) == now, 5)
                      is not None,
                      "\"%s\" follows: %s" % (dependent.name, "enabled" if now else "disabled"))

        # Every other box takes the toggle and shows it, without a click.
        for node in pyatspi.findAllDescendants(
                dialog, lambda n: n is not None and n.getRole() == pyatspi.ROLE_CHECK_BOX):
            if node.name == "Run at startup" or not has(node, pyatspi.STATE_SENSITIVE):
                continue
            before = has(node, pyatspi.STATE_CHECKED)
            act(node, "Toggle")
            check(wait_for(lambda: has(node, pyatspi.STATE_CHECKED) != before, 5) is not None,
                  "\"%s\" toggles" % node.name)
            act(node, "Toggle")

        cancel = descendant(dialog, pyatspi.ROLE_PUSH_BUTTON, "Cancel")
        check(cancel is not None, "the dialog has a \"Cancel\" button")
        if cancel is not None:
            act(cancel, "Press")
            check(wait_for(lambda: not has(dialog, pyatspi.STATE_SHOWING), 5) is not None,
                  "\"Cancel\" closes the dialog")
        return 1 if failures else 0
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()


if __name__ == "__main__":
    sys.exit(main())
