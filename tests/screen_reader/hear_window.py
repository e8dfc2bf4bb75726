"""What a blind pupil hears: starts the Orca screen reader and kepler, walks the window with
the keys a pupil uses, and checks what Orca says after each key: its debug file's SPEECH OUTPUT
lines, between one key and the next by their time stamps. Orca writes that file in blocks, so
it is read once Orca has ended. Then counts what Orca says, and what kepler sends it, while the
animation runs for five seconds with the focus on the Simulation button.

    hear_window.py KEPLER

Run on a desktop with the accessibility bus (accessible_desktop). Exit status 0 when all holds;
each failure is printed with what Orca said."""
import datetime
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

KEY_GAP = 0.8  # seconds between keys: Orca has spoken long before
ANIMATION = 5.0

# Each key, what it is, and what Orca says after it, in order (regular expressions, whole).
# Orca echoes each key it hears ("tab"), and reads the character the caret comes to.
WALK = [
    ("Tab", "to the first eccentricity", ["tab", "Exzentr. 1 60 spin button."]),
    ("Up", "one more", ["61"]),
    ("Down", "one less", ["60"]),
    ("Left", "the caret before the 0", ["0"]),
    ("Left", "the caret before the 6", ["6"]),
    ("Right", "the caret before the 0 again", ["0"]),
    ("BackSpace", "the 6 deleted", ["backspace", "0"]),
    ("7", "typed before the 0", ["7", "70"]),
    ("Tab", "to the second eccentricity", ["tab", "Exzentr. 2 60 spin button."]),
    ("Tab", "to the chosen view", ["tab", r"1\.Gesetz\.", "selected radio button"]),
    ("Down", "the next view", [r"2\.Gesetz\.", "selected radio button"]),
    ("Tab", "to the angle", ["tab", "Winkel in ° 60 spin button."]),
    ("shift+Tab", "back to the view", ["left shift", r"2\.Gesetz\.", "selected radio button"]),
    ("Tab", "to the angle again", ["tab", "Winkel in ° 60 spin button."]),
    ("Tab", "to the button, described by the picture",
     ["tab", "Simulation push button.", "1. Gesetz: Ellipsenbahn mit der Exzentrizität 70 %, "
      "die Sonne in einem Brennpunkt, der Planet bei 60°."]),
]
OPEN = ("", "the window opens with the focus on the button, described by the picture",
        ["Keplersche Gesetze frame.", "Simulation push button.",
         "1. Gesetz: Ellipsenbahn mit der Exzentrizität 60 %, die Sonne in einem Brennpunkt, "
         "der Planet bei 60°."])
START = ("space", "the animation starts")
STOP = ("space", "the animation stops, and the frame is told",
        ["space", r"notification 2\. Gesetz: Ellipsenbahn mit der Exzentrizität 70 %, die Sonne "
         r"in einem Brennpunkt, der Planet bei (\d+)°\. In gleichen Zeiten .*"])
BACK = ("shift+Tab", "back to the angle, where the animation stopped",
        ["left shift", r"Winkel in ° (\d+) spin button\."])

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def application(name, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def focused_in(app, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        stack = [app]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRoleName() != "frame":
                return node
            stack.extend(node)
        time.sleep(0.2)
    return None


def seconds_of_day(stamp):
    moment = datetime.datetime.fromtimestamp(stamp)
    return moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6


def read_debug_file(path):
    """Orca's utterances and kepler's events, each with its time of day in seconds."""
    said, events = [], []
    line_pattern = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - (.*)$")
    with open(path, encoding="utf-8", errors="replace") as debug:
        for line in debug:
            match = line_pattern.match(line.rstrip("\n"))
            if not match:
                continue
            hours, minutes, seconds, text = match.groups()
            when = int(hours) * 3600 + int(minutes) * 60 + float(seconds)
            speech = re.match(r"SPEECH OUTPUT: '(.*)'\s*\{", text)
            if speech:
                said.append((when, speech.group(1).strip()))
            # Each event Orca receives, once: where it is first logged.
            event = re.match(r"EVENT MANAGER: (\S+) for .* in \[application \| kepler\]", text)
            if event:
                events.append((when, event.group(1)))
    return said, events


def between(items, start, end):
    return [item for when, item in items if start <= when < end]


def matches(expected, said):
    if len(expected) != len(said):
        return None
    found = [re.fullmatch(pattern, words) for pattern, words in zip(expected, said)]
    return found if all(found) else None


def main():
    kepler = sys.argv[1]
    with tempfile.TemporaryDirectory() as scratch:
        debug_file = os.path.join(scratch, "orca-debug.out")
        orca = subprocess.Popen(["orca", "--debug-file=" + debug_file],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        program = None
        keys = []  # (time of day, step)
        try:
            if application("orca") is None:
                check(False, "Orca did not start")
                return
            keys.append((seconds_of_day(time.time()), OPEN))
            program = subprocess.Popen([kepler])
            app = application("kepler")
            check(app is not None, 'no application "kepler" on the accessibility bus')
            if app is None:
                return
            focus = focused_in(app)
            check(focus is not None and focus.name == "Simulation",
                  f"the window opens with the focus on {focus and focus.name!r}")
            time.sleep(2 * KEY_GAP)

            def press(step):
                keys.append((seconds_of_day(time.time()), step))
                subprocess.run(["xdotool", "key", step[0]], check=True)

            for step in WALK:
                press(step)
                time.sleep(KEY_GAP)
            press(START)
            time.sleep(ANIMATION)
            press(STOP)
            time.sleep(KEY_GAP)
            press(BACK)
            time.sleep(KEY_GAP)
            keys.append((seconds_of_day(time.time()), None))
        finally:
            if program is not None:
                program.terminate()
                program.wait(10)
            # Orca writes the rest of its debug file as it ends.
            orca.send_signal(signal.SIGTERM)
            try:
                orca.wait(15)
            except subprocess.TimeoutExpired:
                orca.kill()

        said, events = read_debug_file(debug_file)

    told = {}
    for (start, step), (end, _) in zip(keys, keys[1:]):
        heard = between(said, start, end)
        if step is START:
            check(heard == ["space"],
                  f"{ANIMATION:.0f} s of animation with the focus on the button: Orca said "
                  f"{heard}, not only the key")
            sent = between(events, start, end)
            # Twice a second: the picture's description, and the angle's value and text.
            check(len(sent) <= 10 * ANIMATION,
                  f"kepler sent Orca {len(sent)} events in {ANIMATION:.0f} s of animation, "
                  f"more than a few a second: {sorted(set(sent))}")
            continue
        key, what, expected = step
        found = matches(expected, heard)
        check(found is not None, f"{key or 'start'} ({what}): Orca said {heard}, not {expected}")
        if found is not None and found[-1].groups():
            told[key + what] = found[-1].group(1)
    stopped, back = told.get(STOP[0] + STOP[1]), told.get(BACK[0] + BACK[1])
    if stopped and back:
        check(stopped == back, f"the frame told at {stopped}°, the angle reads {back}°")
    print("\n".join(f"{step[0] if step else 'end'}: {between(said, start, end)}"
                    for (start, step), (end, _) in zip(keys, keys[1:])))


main()
sys.exit(1 if failures else 0)
