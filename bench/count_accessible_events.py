"""Listens on the accessibility bus, as a screen reader does, and counts the events each
application sends until it is ended (SIGTERM); then prints them per application and type.

    count_accessible_events.py"""
import collections
import signal

import pyatspi

counts = collections.Counter()


def count(event):
    try:
        application = event.host_application.name
    except Exception:
        application = "?"
    counts[(application, event.type)] += 1


def stop(*_):
    pyatspi.Registry.stop()


signal.signal(signal.SIGTERM, stop)
pyatspi.Registry.registerEventListener(count, "object", "window", "focus")
pyatspi.Registry.start()
for (application, kind), number in sorted(counts.items()):
    print(f"{application} {kind} {number}")
print("total", sum(counts.values()), flush=True)
