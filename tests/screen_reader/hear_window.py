"""What a blind pupil hears: starts the Orca screen reader and kepler, walks the window with
the keys a pupil uses, and checks what Orca says after each key: its debug file's SPEECH OUTPUT
lines, between one key and the next by their time stamps. Orca writes that file in blocks, so
it is read once Orca has ended. Then counts what Orca says, and what kepler sends it, while the
animation runs for five seconds with the focus on the Simulation button.

    hear_window.py KEPLER
    hear_window.py --plain PLAIN_WINDOW

Orca's releases phrase a control differently (Orca 43 says "Exzentr. 1 60 spin button.",
Orca 48 "Exzentr. 1 spin button 60."), as they do a plain window of Qt's own widgets; the
checks use the phrasing of the Orca that runs. With --plain, the same keys walk that plain
window (plain_window) and what Orca says is printed: the phrasing to add for an Orca this
test does not know yet.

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


class Phrasing:
    """How one Orca release says a control: regular expressions, each a whole utterance."""

    def __init__(self, spin, button, radio, frame, deleted, notification):
        self.spin, self.button, self.radio = spin, button, radio
        self.frame, self.deleted, self.notification = frame, deleted, notification


# Heard from plain_window under each release (hear_window.py --plain).
PHRASINGS = {
    43: Phrasing(spin=lambda name, value: [f"{re.escape(name)} {value} spin button\\."],
                 button=lambda name: [f"{re.escape(name)} push button\\."],
                 radio=lambda name: [f"{re.escape(name)}\\.", "selected radio button"],
                 frame=lambda title: [f"{re.escape(title)} frame\\."],
                 # the value it leaves
                 deleted=lambda character, value: [value],
                 notification=lambda text: [f"notification {text}"]),
    48: Phrasing(spin=lambda name, value: [f"{re.escape(name)} spin button {value}\\."],
                 button=lambda name: [f"{re.escape(name)} button\\."],
                 radio=lambda name: [f"{re.escape(name)} selected radio button\\."],
                 frame=lambda title: [f"{re.escape(title)} frame"],
                 # the character deleted, then the value it leaves
                 deleted=lambda character, value: [character, value],
                 notification=lambda text: ["notification", text]),
}


def walk_of(say):
    """Each key, what it is, and what Orca says after it, in order. Orca echoes each key it
    hears ("tab"), and reads the character the caret comes to."""
    picture = ("1\\. Gesetz: Ellipsenbahn mit der Exzentrizität {} %, die Sonne in einem "
               "Brennpunkt, der Planet bei 60°: " + MOTION + "\\.")
    return [
        ("Tab", "to the first eccentricity", ["tab", *say.spin("Exzentr. 1", "60")]),
        ("Up", "one more", ["61"]),
        ("Down", "one less", ["60"]),
        ("Left", "the caret before the 0", ["0"]),
        ("Left", "the caret before the 6", ["6"]),
        ("Right", "the caret before the 0 again", ["0"]),
        ("BackSpace", "the 6 deleted", ["backspace", *say.deleted("6", "0")]),
        ("7", "typed before the 0", ["7", "70"]),
        ("Tab", "to the second eccentricity", ["tab", *say.spin("Exzentr. 2", "60")]),
        ("Tab", "to the chosen view", ["tab", *say.radio("1.Gesetz")]),
        ("Down", "the next view", say.radio("2.Gesetz")),
        ("Tab", "to the angle", ["tab", *say.spin("Winkel in °", "60")]),
        ("shift+Tab", "back to the view", ["left shift", *say.radio("2.Gesetz")]),
        ("Tab", "to the angle again", ["tab", *say.spin("Winkel in °", "60")]),
        ("Tab", "to the button, described by the picture",
         ["tab", *say.button("Simulation"),
          picture.format(70) + " 2\\.Gesetz gewählt; es erscheint mit dem nächsten Bild\\."]),
    ], ("", "the window opens with the focus on the button, described by the picture",
        [*say.frame("Keplersche Gesetze"), *say.button("Simulation"), picture.format(60)])


# Where the planet is and how fast it moves there, in the description after its angle.
MOTION = "[^(.]+ \\(Abstand \\d+ % des größten; 0° ist der sonnennächste Punkt\\)"

START = ("space", "the animation starts")
MENU = ("shift+F10", "the picture's menu opens, its items read with their keys")
CLOSE_MENU = ("Escape", "the menu closes")


def stop_of(say):
    return ("space", "the animation stops, and the frame is told",
            ["space", *say.notification(
                "2\\. Gesetz: Ellipsenbahn mit der Exzentrizität 70 %, die Sonne in einem "
                "Brennpunkt, der Planet bei (\\d+)°: " + MOTION + "\\. In gleichen Zeiten .*")])


def back_of(say):
    return ("shift+Tab", "back to the angle, where the animation stopped",
            ["left shift", *say.spin("Winkel in °", "(\\d+)")])


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def application(name, timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def focused_in(app, timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        stack = [app]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRole() != pyatspi.ROLE_FRAME:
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


def orca_release():
    words = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    found = re.search(r"(\d+)\.\d+", words)
    return int(found.group(1)) if found else None


def hear(program, name, steps):
    """Starts Orca and the program, presses each step's key after the window has opened
    (a step None waits ANIMATION seconds), and returns each step with what Orca said after it,
    and the events the program sent Orca meanwhile."""
    with tempfile.TemporaryDirectory() as scratch:
        debug_file = os.path.join(scratch, "orca-debug.out")
        orca = subprocess.Popen(["orca", "--debug-file=" + debug_file],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started = None
        keys = []  # (time of day, step)
        try:
            if application("orca") is None:
                check(False, "Orca did not start")
                return []
            keys.append((seconds_of_day(time.time()), steps[0]))
            started = subprocess.Popen([program])
            app = application(name)
            check(app is not None, f'no application "{name}" on the accessibility bus')
            if app is None:
                return []
            focus = focused_in(app)
            check(focus is not None and focus.name == "Simulation",
                  f"the window opens with the focus on {focus and focus.name!r}")
            time.sleep(2 * KEY_GAP)
            for step in steps[1:]:
                keys.append((seconds_of_day(time.time()), step))
                subprocess.run(["xdotool", "key", step[0]], check=True)
                time.sleep(ANIMATION if step is START else KEY_GAP)
            keys.append((seconds_of_day(time.time()), None))
        finally:
            if started is not None:
                started.terminate()
                started.wait(10)
            # Orca writes the rest of its debug file as it ends.
            orca.send_signal(signal.SIGTERM)
            try:
                orca.wait(15)
            except subprocess.TimeoutExpired:
                orca.kill()
        said, events = read_debug_file(debug_file)
    return [(step, between(said, start, end), between(events, start, end))
            for (start, step), (end, _) in zip(keys, keys[1:])]


def show(heard):
    print("\n".join(f"{step[0] or 'start'}: {words}" for step, words, _ in heard))


def main():
    if sys.argv[1] == "--plain":
        walk, opened = walk_of(PHRASINGS[max(PHRASINGS)])
        show(hear(sys.argv[2], "plain", [opened, *walk]))
        return
    release = orca_release()
    say = PHRASINGS.get(release)
    if say is None:
        check(False, f"Orca {release} phrases its speech in a way this test does not know yet "
              f"(it knows Orca {', '.join(map(str, sorted(PHRASINGS)))}): run hear_window.py "
              "--plain on plain_window in this set-up and add what it says to PHRASINGS")
        return
    walk, opened = walk_of(say)
    stop, back = stop_of(say), back_of(say)
    heard = hear(sys.argv[1], "kepler", [opened, *walk, START, stop, back, MENU, CLOSE_MENU])
    told = {}
    for step, words, sent in heard:
        if step is MENU:
            check(any("Bildmenü" in w for w in words), f"the menu opened unannounced: {words}")
            check(any("Bild kopieren" in w and "Strg+Umschalt+C" in w for w in words),
                  f"the menu's first item was not read with its key: {words}")
            continue
        if step is CLOSE_MENU:
            continue
        if step is START:
            # That it runs, once; then nothing at a tick's pace: at most 3 utterances in 5 s.
            check(matches(["space", *say.notification("Simulation läuft\\.?")], words) is not None,
                  f"{ANIMATION:.0f} s of animation with the focus on the button: Orca said "
                  f"{words}, not the key and that the animation runs")
            # Twice a second: the picture's description, and the angle's value and text.
            check(len(sent) <= 10 * ANIMATION,
                  f"kepler sent Orca {len(sent)} events in {ANIMATION:.0f} s of animation, "
                  f"more than a few a second: {sorted(set(sent))}")
            continue
        key, what, expected = step
        found = matches(expected, words)
        check(found is not None,
              f"{key or 'start'} ({what}): Orca {release} said {words}, not {expected}")
        if found is not None and found[-1].groups():
            told[key + what] = found[-1].group(1)
    stopped, angle = told.get(stop[0] + stop[1]), told.get(back[0] + back[1])
    if stopped and angle:
        check(stopped == angle, f"the frame told at {stopped}°, the angle reads {angle}°")
    show(heard)


main()
sys.exit(1 if failures else 0)
