"""Reads kepler's window through AT-SPI as a screen reader (Orca) does, and checks what it
would announce: every control by role and name, the spin buttons' values and ranges, the
drawing area's name and description. Sets a value as assistive technology may, and one out
of range, whose error box says what is allowed.
Roles are compared as AT-SPI's numbers, not its names for them, which its releases change
(a push button is "push button" in at-spi2-core 2.46, "button" in 2.56).
Exit status 0 when all holds; each failure is printed."""
import sys
import time

import pyatspi

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def find_application(name, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


app = find_application("kepler")
if app is None:
    print("FAIL: no application \"kepler\" on the accessibility bus")
    sys.exit(1)

# The window is read once it shows its first frame, which the drawing area describes; what
# was read before that is read afresh (AT-SPI keeps what it read).
end = time.time() + 20
nodes = list(walk(app))
while time.time() < end and not any(n.getRole() == pyatspi.ROLE_IMAGE and n.description for n in nodes):
    time.sleep(0.2)
    app.clearCache()
    nodes = list(walk(app))
controls = {(n.getRole(), n.name) for n in nodes}
for role, name in [(pyatspi.ROLE_FRAME, "Keplersche Gesetze"),
                   (pyatspi.ROLE_PUSH_BUTTON, "Simulation"),
                   (pyatspi.ROLE_RADIO_BUTTON, "1. Gesetz"), (pyatspi.ROLE_RADIO_BUTTON, "2. Gesetz"),
                   (pyatspi.ROLE_RADIO_BUTTON, "3. Gesetz"), (pyatspi.ROLE_IMAGE, "Planetenbahn")]:
    check((role, name) in controls, f"no {pyatspi.Role(role)} named {name!r}")

nameless = [n.getRoleName() for n in nodes
            if n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT,
                               pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_RADIO_BUTTON)
            and not n.name]
check(not nameless, f"nameless controls: {nameless}")

spins = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_SPIN_BUTTON}
# Named as a voice reads them right, each described with what it sets and its range.
for name, (low, high) in {"Exzentrizität 1": (0, 98), "Winkel in °": (0, 360),
                          "Exzentrizität 2": (0, 98)}.items():
    spin = spins.get(name)
    check(spin is not None, f"no spin button named {name!r}")
    if spin is None:
        continue
    value = spin.queryValue()
    check(value.currentValue == 60, f"{name}: value {value.currentValue}, not 60")
    check((value.minimumValue, value.maximumValue) == (low, high),
          f"{name}: range {value.minimumValue} to {value.maximumValue}, not {low} to {high}")
    check(spin.childCount == 0, f"{name}: its parts are announced as {spin.childCount} controls")
    check(f"{low} bis {high}" in spin.description,
          f"{name}: its description {spin.description!r} does not give its range")

# Element by element, as a screen reader's flat review steps: each control once, named once,
# in the screen's order (the panel top to bottom, then the picture it describes).
named = [(n.getRole(), n.name) for n in nodes
         if n.name and n.getRole() not in (pyatspi.ROLE_APPLICATION, pyatspi.ROLE_FRAME)]
expected = [(pyatspi.ROLE_SPIN_BUTTON, "Exzentrizität 1"),
            (pyatspi.ROLE_SPIN_BUTTON, "Winkel in °"),
            (pyatspi.ROLE_SPIN_BUTTON, "Exzentrizität 2"), (pyatspi.ROLE_PUSH_BUTTON, "Simulation"),
            (pyatspi.ROLE_RADIO_BUTTON, "1. Gesetz"), (pyatspi.ROLE_RADIO_BUTTON, "2. Gesetz"),
            (pyatspi.ROLE_RADIO_BUTTON, "3. Gesetz"), (pyatspi.ROLE_IMAGE, "Planetenbahn")]
check([name for _, name in named] == [name for _, name in expected]
      and [role for role, _ in named] == [role for role, _ in expected],
      f"the named elements in the tree's order: {[(pyatspi.Role(r), n) for r, n in named]}")

button = next((n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON), None)
if button is not None:
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names or "press" in names, f"the button's actions are {names}")

picture = next((n for n in nodes if n.getRole() == pyatspi.ROLE_IMAGE), None)
if picture is not None:
    check(picture.description.startswith("1. Gesetz. Planet bei 60°: ")
          and "Exzentrizität 60 %" in picture.description,
          f"the drawing area says {picture.description!r}")

angle = spins.get("Winkel in °")
if angle is not None:
    angle.queryValue().currentValue = 180
    end = time.time() + 5
    while time.time() < end and "bei 180°" not in (picture.description if picture else ""):
        time.sleep(0.1)
    check(angle.queryValue().currentValue == 180, "setting the angle to 180 did not hold")
    check(picture is not None and "bei 180°" in picture.description,
          "the drawing area does not tell the new angle")

# 150 typed into the first eccentricity: the box keeps the program's message, and tells a
# screen reader besides which control is wrong and what it allows.
eccentricity = spins.get("Exzentrizität 1")
if eccentricity is not None:
    eccentricity.queryEditableText().setTextContents("150")
    end = time.time() + 5
    alert = None
    while time.time() < end and alert is None:
        app.clearCache()
        alert = next((n for n in walk(app) if n.getRole() == pyatspi.ROLE_ALERT), None)
        time.sleep(0.1)
    check(alert is not None, "150 for the eccentricity brought no error box")
    if alert is not None:
        check(alert.description == "Exzentrizität 1: erlaubt sind 0 bis 98 %",
              f"the error box's description is {alert.description!r}")
        check(any("Gleitkomma" in n.name for n in walk(alert)),
              "the error box does not show the program's message")

sys.exit(1 if failures else 0)
