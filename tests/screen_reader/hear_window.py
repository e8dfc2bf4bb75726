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


# What each spin button says it sets, after its name and value.
DESCRIBED = {
    "Exzentrizität 1": "die Bahn des Planeten, 0 bis 98 %",
    "Exzentrizität 2": "die Bahn des zweiten Planeten im 3\\. Gesetz, 0 bis 98 %",
    "Winkel in °": "wo der Planet steht, 0 bis 360°; 0° ist der sonnennächste Punkt\\.",
}


def spin_of(say, name, value):
    return [*say.spin(name, value), DESCRIBED[name]]


# The frame's brief words: the planet's place, then the view's own figure.
def brief(angle, figure):
    return f"Planet bei {angle}°: [^.]+\\. {figure}"


# espeak-ng's default rate, which Orca's default leaves: five seconds are 14 words.
WORDS_IN_FIVE_SECONDS = 5 * 175 // 60


def walk_of(say):
    """Each key, what it is, and what Orca says after it, in order. Orca echoes each key it
    hears ("tab"), and reads the character the caret comes to."""
    chosen = " 2\\. Gesetz gewählt; es erscheint mit dem nächsten Bild\\."
    return [
        ("Tab", "to the first eccentricity", ["tab", *spin_of(say, "Exzentrizität 1", "60")]),
        ("Up", "one more", ["61"]),
        ("Down", "one less", ["60"]),
        ("Left", "the caret before the 0", ["0"]),
        ("Left", "the caret before the 6", ["6"]),
        ("Right", "the caret before the 0 again", ["0"]),
        ("BackSpace", "the 6 deleted", ["backspace", *say.deleted("6", "0")]),
        ("7", "typed before the 0", ["7", "70"]),
        ("Tab", "to the second eccentricity", ["tab", *spin_of(say, "Exzentrizität 2", "60")]),
        ("Tab", "to the chosen view", ["tab", *say.radio("1. Gesetz")]),
        ("Down", "the next view", say.radio("2. Gesetz")),
        ("Tab", "to the angle", ["tab", *spin_of(say, "Winkel in °", "60")]),
        ("shift+Tab", "back to the view", ["left shift", *say.radio("2. Gesetz")]),
        ("Tab", "to the angle again", ["tab", *spin_of(say, "Winkel in °", "60")]),
        (TO_BUTTON, "to the button, described by the frame's brief words",
         ["tab", *say.button("Simulation"), brief(60, "Exzentrizität 70 %\\.") + chosen]),
    ], ("", "the window opens with the focus on the button, described by the picture",
        [*say.frame("Keplersche Gesetze"), *say.button("Simulation"),
         brief(60, "Exzentrizität 60 %\\.")])


TO_BUTTON = "Tab"
SHARES = ("gelb nahe der Sonne, kurz und breit; grün fern, lang und schmal: "
          "(beide|gelb) \\d+,\\d %(, grün \\d+,\\d %)? der Ellipse\\.?")
START = ("space", "the animation starts in the second law's view: that it runs, then the "
         "sectors' shares once in 20 s", 20.0)
RUNNING_ANGLE = ("shift+Tab", "to the running angle: 10 s of animation, at most 3 utterances",
                 10.0)
# Steps checked on their own, or only walked through (None).
BACK_TO_BUTTON = ("Tab", "back to the button while it runs", None)
MENU = ("shift+F10", "the picture's menu opens, its items read with their keys", None)
CLOSE_MENU = ("Escape", "the menu closes", None)
HELP = ("F1", "the help opens as a dialog and is read, its keys named as a voice reads them",
        3.0)
CLOSE_HELP = ("Escape", "the help closes", None)
THIRD_LAW = [("shift+Tab", "to the view", None), ("Down", "the third law's view", None),
             ("Tab", "to the angle", None), ("Tab", "to the button", None)]
COUNT = ("space", "the animation starts in the third law's view: the counts run 2 : 1", 16.0)
STOP_COUNTING = ("space", "the animation stops", None)


def stop_of(say):
    return ("space", "the animation stops, and the frame's brief words are told",
            ["space", *say.notification(
                "Planet bei (\\d+)°: [^.]+\\. (Gelb|Zuletzt gelb) .*")])


def back_of(say):
    return ("shift+Tab", "back to the angle, where the animation stopped",
            ["left shift", *say.spin("Winkel in °", "(\\d+)"), DESCRIBED["Winkel in °"]])


def step_of(say):
    return ("Up", "a step by hand: the value, then near or far, fast or slow",
            ["(\\d+)", *say.notification("(nah, schnell|mittlerer Abstand|fern, langsam)\\.?")])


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
    ending = re.compile(r"(.*)'\s*\{[^{}]*\}$")
    spoken = None  # an utterance of several lines, until its last: (time, lines)
    with open(path, encoding="utf-8", errors="replace") as debug:
        for line in debug:
            if spoken is not None:
                last = ending.match(line.strip())
                spoken[1].append(last.group(1) if last else line.strip())
                if last:
                    said.append((spoken[0], "\n".join(spoken[1]).strip()))
                    spoken = None
                continue
            match = line_pattern.match(line.rstrip("\n"))
            if not match:
                continue
            hours, minutes, seconds, text = match.groups()
            when = int(hours) * 3600 + int(minutes) * 60 + float(seconds)
            speech = re.match(r"SPEECH OUTPUT: '(.*)'\s*\{", text)
            if speech:
                said.append((when, speech.group(1).strip()))
            elif text.startswith("SPEECH OUTPUT: '"):
                spoken = (when, [text[len("SPEECH OUTPUT: '"):]])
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
    """Starts Orca and the program, presses each step's key after the window has opened, waits
    (a step whose third part is a number waits that many seconds), and returns each step with
    what Orca said after it, and the events the program sent Orca meanwhile."""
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
                time.sleep(step[2] if isinstance(step[2], float) else KEY_GAP)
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
    stop, back, step = stop_of(say), back_of(say), step_of(say)
    heard = hear(sys.argv[1], "kepler",
                 [opened, *walk, START, RUNNING_ANGLE, BACK_TO_BUTTON, stop, back, step, MENU,
                  CLOSE_MENU, *THIRD_LAW, COUNT, STOP_COUNTING, HELP, CLOSE_HELP])
    told = {}
    for step_heard, words, sent in heard:
        key, what, expected = step_heard
        if step_heard is MENU:
            check(any("Bildmenü" in w for w in words), f"the menu opened unannounced: {words}")
            check(any("Bild kopieren" in w and "Strg+Umschalt+C" in w for w in words),
                  f"the menu's first item was not read with its key: {words}")
        elif step_heard is START:
            # That it runs, then the shares once both are recorded, and only once.
            check(matches(["space", *say.notification("Simulation läuft\\.?"),
                           *say.notification(SHARES)], words) is not None,
                  f"{expected:.0f} s of the second law's animation with the focus on the button: "
                  f"Orca said {words}, not the key, that it runs and the shares once")
            # Twice a second: the picture's description, and the button's.
            check(len(sent) <= 10 * expected,
                  f"kepler sent Orca {len(sent)} events in {expected:.0f} s of animation, "
                  f"more than a few a second: {sorted(set(sent))}")
        elif step_heard is RUNNING_ANGLE:
            check(len(words) <= 3 and any("spin button" in w for w in words),
                  f"{expected:.0f} s of animation with the focus on the angle: Orca said {words}, "
                  "more than the key, the control and its description")
        elif step_heard is COUNT:
            counts = [re.fullmatch(r"(?:notification )?außen (\d+), innen (\d+)\.?", w)
                      for w in words]
            counts = [(int(c.group(1)), int(c.group(2))) for c in counts if c]
            check(any("Große Halbachsen außen 1, innen 0,63" in w for w in words),
                  f"the third law's sizes were not told: {words}")
            check(any("Zählung beginnt" in w for w in words) and counts
                  and all(inner == 2 * outer for outer, inner in counts)
                  and [outer for outer, _ in counts] == list(range(1, len(counts) + 1)),
                  f"the third law's counts did not run 2 : 1 from their start: {words}")
        elif step_heard is HELP:
            said = " ".join(words)
            check("Steuerung B" in said and "Exzentrizität 2: die Bahn des zweiten Planeten" in said
                  and "Strg" not in said,
                  f"the help was not read as a voice reads it: {words}")
        elif isinstance(expected, list):
            found = matches(expected, words)
            check(found is not None,
                  f"{key or 'start'} ({what}): Orca {release} said {words}, not {expected}")
            if found is not None and found[-1].groups():
                told[key + what] = found[-1].group(1)
            # The brief words; a view chosen but not yet drawn adds that it is chosen.
            described = words[-1].split(" 2. Gesetz gewählt")[0] if words else ""
            if key == TO_BUTTON and described:
                check(len(described.split()) <= WORDS_IN_FIVE_SECONDS,
                      f"the button's description is {len(described.split())} words, more than "
                      f"five seconds at the default rate: {described!r}")
    stopped, angle = told.get(stop[0] + stop[1]), told.get(back[0] + back[1])
    if stopped and angle:
        check(stopped == angle, f"the frame told at {stopped}°, the angle reads {angle}°")
    show(heard)


main()
sys.exit(1 if failures else 0)
