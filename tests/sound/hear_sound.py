"""The motion heard through a real sound server: starts a PulseAudio server of its own with a
null sink (none of the user's sound is touched), records the sink's monitor while kepler runs
the third-law view with its sound on, and analyses the recording with sox: the ticks 100 ms
apart, the tone, and two of the companion's chimes to each of the planet's.

    hear_sound.py KEPLER

Exit status 0 when all holds, 77 (skipped) where no PulseAudio server can be started."""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

RATE = 44100
SECONDS = 8.0  # two of the planet's revolutions of 3.61 s, at least one between two chimes
TICK, PLANET_CHIME, COMPANION_CHIME = 4186, 2637, 3136  # Hz, as the program sounds them

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def wait_for(condition, timeout):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.1)
    return False


def band(recording, scratch, channel, frequency, width):
    """Each 10 ms's loudness of the recording's `channel` within `width` Hz of `frequency`,
    filtered by sox."""
    raw = os.path.join(scratch, f"band-{channel}-{frequency}.raw")
    subprocess.run(["sox", recording, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", raw,
                    "remix", str(channel), "sinc", f"{frequency - width}-{frequency + width}"],
                   check=True)
    with open(raw, "rb") as samples:
        data = samples.read()
    values = struct.unpack(f"<{len(data) // 2}h", data)
    block = RATE // 100
    return [max(abs(v) for v in values[i:i + block]) for i in range(0, len(values) - block, block)]


def onsets(loudness, share=0.3, apart=0):
    """The 10 ms blocks where a sound begins: loudness crossing `share` of the level most of
    its sounds reach (the 96th percentile: a click as a program starts or ends sets none), and
    of those closer than `apart` blocks the first (one chime that swells twice)."""
    if not loudness:
        return []
    threshold = share * sorted(loudness)[int(0.96 * len(loudness))]
    found = []
    for i in range(1, len(loudness)):
        if loudness[i] >= threshold > loudness[i - 1] and (not found or i - found[-1] >= apart):
            found.append(i)
    return found


def analyse(recording, scratch, seconds, check, revolution=(3.50, 3.72)):
    """The motion heard in the recording of the third-law view running for the seconds: a tick
    each 100 ms, the tone, and two of the companion's chimes to each of the planet's, whose
    revolution takes the seconds between the two of `revolution` (3.61 s at the planet's
    pace)."""
    ticks = onsets(band(recording, scratch, 1, TICK, 60))
    gaps = sorted(b - a for a, b in zip(ticks, ticks[1:]))
    check(len(ticks) >= 0.7 * seconds * 10, f"{len(ticks)} ticks in {seconds} s, not one in each 100 ms")
    if gaps:
        check(9 <= gaps[len(gaps) // 2] <= 11,
              f"the ticks lie {gaps[len(gaps) // 2] * 10} ms apart (median), not 100 ms")
    tone = band(recording, scratch, 1, 500, 200)
    check(sum(1 for value in tone if value > 300) > 0.8 * len(ticks) * 10,
          "no tone most of the time")
    # No two chimes of one planet lie closer than half a second (the companion's revolution
    # takes 1.8 s).
    planet = onsets(band(recording, scratch, 1, PLANET_CHIME, 40), apart=50)
    companion = onsets(band(recording, scratch, 2, COMPANION_CHIME, 40), apart=50)
    print(f"heard {len(ticks)} ticks, median gap {gaps and gaps[len(gaps) // 2] * 10} ms; "
          f"planet chimes at {[t / 100 for t in planet]} s, companion's at "
          f"{[t / 100 for t in companion]} s")
    # Between two of the planet's chimes, two of the companion's: the third law counted.
    check(len(planet) >= 2, f"{len(planet)} of the planet's chimes in {seconds} s, not 2")
    for start, end in zip(planet, planet[1:]):
        between = [t for t in companion if start < t < end]
        check(len(between) == 2 and revolution[0] <= (end - start) / 100 <= revolution[1],
              f"{len(between)} of the companion's chimes in the planet's revolution from "
              f"{start / 100} s to {end / 100} s, not 2 in 3.61 s")


def start_server(scratch):
    """A PulseAudio server of the caller's own in the folder, with a null sink named kepler
    (none of the user's sound is touched): its process and the environment that reaches it,
    or None where none can be started."""
    if shutil.which("pulseaudio") is None:
        return None
    os.chmod(scratch, 0o700)
    socket = os.path.join(scratch, "native")
    env = dict(os.environ, HOME=scratch, XDG_RUNTIME_DIR=scratch, XDG_CONFIG_HOME=scratch,
               PULSE_RUNTIME_PATH=os.path.join(scratch, "pulse"), PULSE_SERVER="unix:" + socket)
    server = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
         "--disable-shm=yes", "-L", f"module-null-sink sink_name=kepler rate={RATE} channels=2",
         "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not wait_for(lambda: subprocess.run(["pactl", "info"], env=env,
                                           capture_output=True).returncode == 0, 10):
        stop(server)
        return None
    return server, env


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()


def main():
    with tempfile.TemporaryDirectory() as scratch:
        started = start_server(scratch)
        if started is None:
            print("SKIP: no PulseAudio server of the test's own could be started (scripts/setup "
                  "installs it where PipeWire's server does not stand in)")
            return 77
        server, env = started
        env["QT_QPA_PLATFORM"] = "offscreen"
        recorder = program = None
        try:
            recording = os.path.join(scratch, "heard.wav")
            recorder = subprocess.Popen(
                ["parec", "-d", "kepler.monitor", f"--rate={RATE}", "--channels=2",
                 "--format=s16le", "--file-format=wav", recording], env=env)
            time.sleep(0.3)
            program = subprocess.Popen([sys.argv[1], "--sound", "--view", "3", "--angle", "0",
                                        "--run"], env=env)
            time.sleep(SECONDS)
        finally:
            for process in (recorder, program, server):
                if process is not None:
                    stop(process)
        analyse(recording, scratch, SECONDS, check)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
