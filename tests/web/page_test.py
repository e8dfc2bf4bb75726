#!/usr/bin/python3
"""The web page in headless Chromium, served from a local web server and opened from a disc:

    page_test.py BUILD_DIR FRAME_PICTURE

BUILD_DIR is scripts/web's build (build-web/), with kepler-web/ and kepler.html in it;
FRAME_PICTURE the desktop build's tests/web/frame_picture, which draws the desktop's frame. Each
check prints a line; the time to the first frame and the download's size are printed as figures.
Exits 1 when a check fails.
"""
import asyncio
import base64
import functools
import gzip
import http.server
import json
import os
import pathlib
import re
import shutil
import subprocess
import struct
import sys
import tempfile
import threading
import time
import wave

import png_pixels
from browser import Browser
from webdriver import DriverError, Firefox, WebKit

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "sound"))
import hear_sound  # noqa: E402  the desktop's analysis of the motion heard

ENGINES = (Browser, WebKit, Firefox)
WIDTH, HEIGHT = 1000, 640
PANEL_WIDTH = 164  # the window's panel, at the right
AREA = (0, 0, WIDTH - PANEL_WIDTH, HEIGHT)  # the drawing area
BLUE = (0, 0, 255)  # the orbit
YELLOW = (255, 255, 0)  # the Sun
ANGLE_UP = (WIDTH - 21, 63)  # the up arrow of "Winkel in °", at its design place in the panel
FIRST_FRAME_WAIT_S = 30
NEW_BUILD_WAIT_S = 60

failures = []
engine_name = ""  # the engine the checks run in, where the page's tests run in more than one
sound_server = False  # whether the browsers sound into a server of the test's own


def check(condition, what):
    what = f"[{engine_name}] {what}" if engine_name else what
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def serve(folder, port=0):
    """A static web server for the folder on a port (a free one where none is given) of this
    machine only."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, address):
            # A page closed while it loads ends its connection: that is no fault of the page.
            if not isinstance(sys.exc_info()[1], ConnectionError):
                super().handle_error(request, address)

    handler = functools.partial(Quiet, directory=str(folder))
    server = Server(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def shows_a_frame(shot):
    """Whether the screenshot, at any size and ratio, shows a frame: its orbit and its Sun."""
    return shot.count(BLUE) > 100 and shot.count(YELLOW) > 50


async def first_frame(browser, address):
    """Opens the page and waits for the frame: the orbit and the Sun in the drawing area. Returns
    the seconds it took and the screenshot, or None where it did not come."""
    start = time.monotonic()
    await browser.open(address)
    while time.monotonic() - start < FIRST_FRAME_WAIT_S:
        shot = await browser.screenshot()
        if shows_a_frame(shot):
            return time.monotonic() - start, shot
        await asyncio.sleep(0.05)
    return None, None


async def first_frame_fast(browser, address):
    """Opens the page with its timers run as fast as it can take them (virtual time, as a
    headless browser's screenshot of a page runs them), 5 s of the page's time at a go, and
    returns the seconds it took and the screenshot at the end of the first stretch that shows a
    frame, or None where none did. (The program compiles in the browser's own time, over which
    the page's time may run several stretches.)"""
    start = time.monotonic()
    await browser.send("Page.navigate", url=address)
    while time.monotonic() - start < FIRST_FRAME_WAIT_S:
        await browser.send("Emulation.setVirtualTimePolicy",
                           policy="pauseIfNetworkFetchesPending", budget=5000)
        if not await browser.wait_for_event("Emulation.virtualTimeBudgetExpired",
                                            FIRST_FRAME_WAIT_S):
            break
        shot = await browser.screenshot()
        if shows_a_frame(shot):
            return time.monotonic() - start, shot
    return None, None


async def settled(browser, seconds=0.5):
    """The screenshot once the page has had time to draw what it was given."""
    await asyncio.sleep(seconds)
    return await browser.screenshot()


def desktop_frame(frame_picture, inputs, size=AREA[2:], ratio=1):
    """The desktop's frame of the size for the inputs (eccentricity, companion, angle, view, and
    where given the tools and the planet as the address names them) at the screen's pixels, and
    where its labels lie."""
    with tempfile.TemporaryDirectory() as folder:
        frame, labels = os.path.join(folder, "frame.png"), os.path.join(folder, "labels.png")
        subprocess.run([frame_picture, str(size[0]), str(size[1])]
                       + [str(i) for i in inputs[:4]] + [str(ratio), frame, labels]
                       + [str(i) for i in inputs[4:]], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), stderr=subprocess.DEVNULL)
        return png_pixels.read(frame), png_pixels.read(labels)


CLIPBOARD_PNG = """navigator.clipboard.read()
  .then((items) => items[0].getType("image/png"))
  .then((blob) => new Promise((done) => {
    const reader = new FileReader();
    reader.onload = () => done(reader.result.split(",")[1]);
    reader.readAsDataURL(blob);
  }))"""


async def check_download(browser, shot):
    """Ctrl+S asks for the format; Enter takes the first, PNG; the browser downloads it (into a
    folder the test names through Chromium's DevTools)."""
    with tempfile.TemporaryDirectory() as folder:
        await browser.downloads_into(folder)
        await browser.key("s", code="KeyS", modifiers=2, key_code=83)
        await asyncio.sleep(1)
        await browser.key("Enter", key_code=13, text="\r")
        saved = pathlib.Path(folder, "1. Gesetz, e = 60 %.png")
        for _ in range(100):
            if saved.exists() and saved.stat().st_size > 0:
                break
            await asyncio.sleep(0.1)
        check(saved.exists(), f"Ctrl+S and Enter download the picture ({os.listdir(folder)})")
        if saved.exists():
            picture = png_pixels.read(saved)
            check((picture.width, picture.height) == AREA[2:] and picture.same_as(shot, AREA),
                  "the downloaded picture is the frame")


async def test_served(build, server, frame_picture, engine):
    address = f"http://127.0.0.1:{server.server_port}/"
    async with engine(WIDTH, HEIGHT) as browser:
        seconds, shot = await first_frame(browser, address)
        check(seconds is not None, "the page served shows the frame")
        if seconds is None:
            print("     the page said:", await browser.evaluate(
                "document.getElementById('status').textContent"), browser.console[-5:])
            return
        print(f"     figure: the first frame {seconds:.2f} s after the page was opened")
        check(await browser.evaluate("document.title") == "Keplersche Gesetze",
              "the page's title is the window's")
        check(await browser.evaluate("document.getElementById('status').hidden"),
              "the loading line is gone")
        told = await browser.evaluate("document.getElementById('told').textContent")
        check("Planet" in told, f"the page's live region holds the picture's description ({told!r})")
        desktop, labels = desktop_frame(frame_picture, (60, 60, 60, 1))
        count, first = shot.differing(desktop, AREA, labels)
        check(count == 0, "the first frame is the desktop's, outside the labels"
              + (f" ({count} pixels differ, the first at {first})" if count else ""))

        # Stopped, the frame stands.
        check((await settled(browser)).same_as(shot, AREA), "the frame stands while stopped")

        # 150 for the eccentricity: the box, closed with Enter; the program goes on. The window
        # opens with "Simulation" focused, as on the desktop; Tab brings "Exzentr. 1".
        await browser.key("Tab", key_code=9)
        await browser.key("a", code="KeyA", modifiers=2, key_code=65)  # Ctrl+A: all of the field
        await browser.type("150")
        boxed = await settled(browser, 1)
        told = await browser.evaluate("document.getElementById('told').textContent")
        check(not boxed.same_as(shot, (0, 0, WIDTH, HEIGHT)) and "Gleitkomma" in told,
              f"150 typed brings the box, whose message the live region tells ({told!r})")
        await browser.key("Enter", key_code=13, text="\r")
        closed = await settled(browser, 1)
        check(not closed.same_as(boxed, (0, 0, WIDTH, HEIGHT)), "Enter closes the box")
        await browser.key("a", code="KeyA", modifiers=2, key_code=65)
        await browser.type("30")
        redrawn = await settled(browser, 1)
        check(redrawn.count(BLUE, AREA) > 100 and not redrawn.same_as(shot, AREA),
              "after the box the program takes a new value and draws its orbit")

    async with engine(WIDTH, HEIGHT) as browser:
        seconds, shot = await first_frame(browser, address)
        if browser.devtools:
            # Ctrl+Shift+C: the picture on the browser's clipboard, which this page may use.
            await browser.send("Browser.grantPermissions", origin=address.rstrip("/"),
                               permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        await browser.key("C", code="KeyC", modifiers=2 | 8, key_code=67)
        await asyncio.sleep(1)
        told = await browser.evaluate("document.getElementById('told').textContent")
        if browser.devtools:
            held = await browser.evaluate(CLIPBOARD_PNG)
            copied = png_pixels.decode(base64.b64decode(held)) if isinstance(held, str) else None
            check(told == "Bild in der Zwischenablage" and copied is not None
                  and copied.same_as(shot, AREA),
                  f"Ctrl+Shift+C puts the frame on the clipboard and says so ({told!r})")
        else:
            # A driver here cannot grant the page the clipboard nor read it: the program says
            # what the browser did, and closes its box with Enter.
            check(told == "Bild in der Zwischenablage"
                  or told.startswith("Das Bild kann nicht in die Zwischenablage:"),
                  f"Ctrl+Shift+C copies the picture or says why not ({told!r})")
            if told != "Bild in der Zwischenablage":
                await browser.key("Enter", key_code=13, text="\r")
                await asyncio.sleep(0.5)

        if browser.devtools:
            await check_download(browser, shot)

        # A right click on the picture opens its menu, which stays open when the button is up.
        await browser.click(AREA[2] // 3, AREA[3] * 2 // 3, "right")
        menu = await settled(browser, 1)
        told = await browser.evaluate("document.getElementById('told').textContent")
        check(not menu.same_as(shot, AREA) and told == "Bildmenü",
              f"a right click opens the picture's menu ({told!r})")
        await browser.key("Escape", key_code=27)
        closed = await settled(browser)
        check(closed.same_as(shot, AREA), "Esc closes the menu")

        # On a touch screen a finger held on the picture opens it, and lifting it chooses
        # nothing. (WebKitGTK's driver has no touch screen to press: its finger is a mouse.)
        if engine.touches:
            await browser.evaluate("document.getElementById('told').textContent = ''")
            await browser.hold(AREA[2] // 3, AREA[3] * 2 // 3, 1.5)
            menu = await settled(browser, 1)
            told = await browser.evaluate("document.getElementById('told').textContent")
            check(not menu.same_as(shot, AREA) and told == "Bildmenü",
                  f"a finger held on the picture opens its menu, which stays open ({told!r})")
            await browser.key("Escape", key_code=27)
            await settled(browser)
        else:
            print(f"     [{engine.name}] no touch screen here: a finger held on the picture is "
                  "not tried")
        await browser.key("F10", key_code=121, modifiers=8)  # Shift+F10
        menu = await settled(browser)
        check(not menu.same_as(shot, AREA), "Shift+F10 opens the picture's menu")
        await browser.key("Escape", key_code=27)

    async with engine(WIDTH, HEIGHT) as browser:
        await first_frame(browser, address)
        # A tap on the angle's up arrow steps it by one; a finger held on it repeats the step.
        await browser.hold(*ANGLE_UP, 0.1)
        await asyncio.sleep(0.5)
        told = await browser.evaluate("document.getElementById('told').textContent")
        # What the live region tells last: the step, "61°: mittlerer Abstand".
        check(told.startswith("61°"), f"a tap on the angle's up arrow steps it to 61 ({told!r})")
        await browser.hold(*ANGLE_UP, 1.5)
        # Steps faster than their words are told by the last, once the words before are said.
        await asyncio.sleep(2.5)
        told = await browser.evaluate("document.getElementById('told').textContent")
        angle = re.match(r"(\d+)°", told)
        check(angle is not None and int(angle.group(1)) > 63,
              f"a finger held on it repeats the step ({told!r})")
        # The arrows gave "Winkel in °" the focus, where the Up key steps it too.
        await browser.key("ArrowUp", key_code=38)
        await asyncio.sleep(2.5)
        told = await browser.evaluate("document.getElementById('told').textContent")
        check(angle is not None and told.startswith(f"{int(angle.group(1)) + 1}°"),
              f"the Up key steps the focused value ({told!r})")

    # On a screen of two pixels to a pixel the frame is drawn at the screen's pixels, crisp, as
    # on the desktop; when the page's size changes, the drawing area follows it.
    if engine.sets_ratio:
        async with engine(WIDTH, HEIGHT, ratio=2) as browser:
            seconds, shot = await first_frame(browser, address)
            desktop, labels = desktop_frame(frame_picture, (60, 60, 60, 1), ratio=2)
            count, first = shot.differing(desktop, (0, 0, 2 * AREA[2], 2 * AREA[3]), labels)
            check(seconds is not None and count == 0,
                  "at a pixel ratio of 2 the first frame is the desktop's, outside the labels"
                  + (f" ({count} pixels differ, the first at {first})" if count else ""))
    async with engine(WIDTH, HEIGHT) as browser:
        await first_frame(browser, address)
        wider = (WIDTH + 200, HEIGHT - 100)
        await browser.resize(*wider)
        area = (wider[0] - PANEL_WIDTH, wider[1])
        desktop, labels = desktop_frame(frame_picture, (60, 60, 60, 1), size=area)
        shot = await settled(browser, 1)
        count, first = shot.differing(desktop, (0, 0) + area, labels)
        check(count == 0, "when the page grows, the frame fills the drawing area's new size"
              + (f" ({count} pixels differ, the first at {first})" if count else ""))

    # The address as a teacher or a course platform writes it: what the program does not know
    # is left out (and named in the console), switches as "run", "run=1" or "Run" alike.
    for query, moves in (("?forcedownload=1", False), ("?Run", True), ("?run=1&view=2", True),
                         ("?view=2&run=true&forcedownload=1", True)):
        async with engine(WIDTH, HEIGHT) as browser:
            seconds, shot = await first_frame(browser, address + query)
            check(seconds is not None, f"the page opened as {query} shows the frame")
            if seconds is None:
                continue
            later = await settled(browser, 1)
            check(moves != later.same_as(shot, AREA),
                  f"with {query} the planet {'moves' if moves else 'stands'}")
            if "forcedownload" in query and browser.reads_console:
                check(any("forcedownload=1" in line for line in browser.console),
                      f"the console names what {query} sets that the program does not know")

    # The teacher's tools from the address are the desktop's drawing; their keys are the
    # program's, not the browser's (F3 would search the page).
    async with engine(WIDTH, HEIGHT) as browser:
        seconds, shot = await first_frame(browser, address + "?tools=landmarks,arrows&planet=mars")
        desktop, labels = desktop_frame(frame_picture, (9, 60, 60, 1, "landmarks,arrows", "mars"))
        count, first = (shot.differing(desktop, AREA, labels) if seconds is not None
                        else (None, None))
        check(count == 0, "the tools the address turns on are the desktop's, outside the labels"
              + (f" ({count} pixels differ, the first at {first})" if count else ""))
        await browser.key("F3", key_code=114)
        await asyncio.sleep(1)
        told = await browser.evaluate("document.getElementById('told').textContent")
        check(told == "Flächen messen: an", f"F3 switches a tool on the page and says so ({told!r})")

    async with engine(WIDTH, HEIGHT) as browser:
        await browser.open(address + "?eccentricity=150")
        refusal = "Die Adresse setzt eccentricity=150: erlaubt sind 0 bis 98."
        said = ""
        for _ in range(100):
            said = await browser.evaluate("document.getElementById('status').textContent")
            if "150" in said:
                break
            await asyncio.sleep(0.1)
        check(said == refusal, f"a value out of range in the address is refused on the page ({said!r})")

    # The animation's pace: the angle (the planet's time) about 100° a second, as the
    # description tells it at its own pace.
    async with engine(WIDTH, HEIGHT) as browser:
        await first_frame(browser, address + "?run")
        told = []  # (seconds, angle) where the description changed
        start = time.monotonic()
        while time.monotonic() - start < 4:
            found = re.search(r"bei (\d+)°", await browser.evaluate(
                "document.getElementById('told').textContent") or "")
            if found and (not told or told[-1][1] != int(found.group(1))):
                told.append((time.monotonic(), int(found.group(1))))
            await asyncio.sleep(0.02)
        if len(told) >= 3:
            (t0, a0), (t1, a1) = told[1], told[-1]  # the first change may be late to be seen
            pace = ((a1 - a0) % 361) / (t1 - t0)
            print(f"     figure: the angle ran {pace:.0f}° a second")
        check(len(told) >= 3 and 70 < pace < 130,
              f"the animation runs at about 100° a second ({told[:4]})")


async def test_served_devtools(server):
    """What only Chromium's DevTools let the test arrange: a second download, a slow line, a
    clipboard refused."""
    address = f"http://127.0.0.1:{server.server_port}/"
    # Tab and Space on the second format, SVG, download the drawing (a browser asks before a
    # page's second download, so in a page of its own).
    async with Browser(WIDTH, HEIGHT) as browser:
        await first_frame(browser, address)
        with tempfile.TemporaryDirectory() as folder:
            await browser.downloads_into(folder)
            await browser.key("s", code="KeyS", modifiers=2, key_code=83)
            await asyncio.sleep(1)
            await browser.key("Tab", key_code=9)
            await browser.key(" ", code="Space", key_code=32, text=" ")
            drawing = pathlib.Path(folder, "1. Gesetz, e = 60 %.svg")
            for _ in range(100):
                if drawing.exists() and drawing.stat().st_size > 0:
                    break
                await asyncio.sleep(0.1)
            check(drawing.exists() and "<svg" in drawing.read_text(encoding="utf-8"),
                  f"Ctrl+S, Tab and Space download the SVG drawing ({os.listdir(folder)})")

    # On a slow line the loading line says how much of the program has come.
    async with Browser(WIDTH, HEIGHT) as browser:
        await browser.send("Network.enable")
        await browser.send("Network.emulateNetworkConditions", offline=False, latency=0,
                           downloadThroughput=4_000_000, uploadThroughput=4_000_000)
        await browser.open(address)
        said = set()
        for _ in range(100):
            said.add(await browser.evaluate("document.getElementById('status').textContent"))
            if any(re.search(r"geladen … [1-9][0-9]? %", line or "") for line in said):
                break
            await asyncio.sleep(0.05)
        check(any(re.search(r"geladen … [1-9][0-9]? %", line or "") for line in said),
              f"on a slow line the loading line says how far it is ({sorted(filter(None, said))[:3]})")

    async with Browser(WIDTH, HEIGHT) as browser:
        # Where the browser refuses its clipboard to the page, the box says so.
        await browser.send("Browser.setPermission", origin=address.rstrip("/"),
                           permission={"name": "clipboard-write"}, setting="denied")
        await first_frame(browser, address)
        await browser.key("C", code="KeyC", modifiers=2 | 8, key_code=67)
        await asyncio.sleep(1)
        told = await browser.evaluate("document.getElementById('told').textContent")
        check(told.startswith("Das Bild kann nicht in die Zwischenablage:"),
              f"where the browser refuses the clipboard, the box says so ({told!r})")


async def test_one_file(build, engine):
    async with engine(WIDTH, HEIGHT) as browser:
        seconds, _ = await first_frame(browser, (build / "kepler.html").resolve().as_uri())
        check(seconds is not None, "the page in one file, opened from the disc, shows the frame")
        if seconds is None:
            return
        print(f"     figure: the page in one file shows the first frame after {seconds:.2f} s")


async def drawn_area(browser):
    """The drawing area's size in CSS pixels that the canvas's pixels were drawn for."""
    size = await browser.evaluate("(() => { const c = document.getElementById('screen');"
                                  " return [c.width / devicePixelRatio, c.height / devicePixelRatio]; })()")
    return (round(size[0]) - PANEL_WIDTH, round(size[1]))


async def test_first_frames(build, server, frame_picture, openings=10):
    """Every first frame, in both pages, at both ratios, with the page's timers at their own
    pace and run fast (virtual time, as a headless screenshot runs them), is the desktop's frame
    of the size it was drawn for, outside the labels: never a frame drawn at one size and shown
    at another (an egg, which a race of the page's layout and its first frame drew)."""
    pages = (("the folder", f"http://127.0.0.1:{server.server_port}/"),
             ("the single file", (build / "kepler.html").resolve().as_uri()))
    size = (1035, 700)
    for name, address in pages:
        for ratio in (1, 2):
            desktop = {}
            for fast in (False, True):
                wrong = []
                for opening in range(openings):
                    async with Browser(*size, ratio=ratio) as browser:
                        opened = first_frame_fast if fast else first_frame
                        shot = (await opened(browser, address))[-1]
                        if shot is None:
                            wrong.append(f"opening {opening}: no frame")
                            continue
                        area = await drawn_area(browser)
                    if area not in desktop:
                        desktop[area] = desktop_frame(frame_picture, (60, 60, 60, 1), size=area,
                                                      ratio=ratio)
                    frame, labels = desktop[area]
                    count, first = shot.differing(
                        frame, (0, 0, ratio * area[0], ratio * area[1]), labels)
                    if count:
                        wrong.append(f"opening {opening}: {count} pixels, the first at {first}")
                check(not wrong, f"{name} opened {openings} times at a ratio of {ratio}"
                      + (" with its timers run fast" if fast else "")
                      + " shows the desktop's frame of its size first" + (f" ({wrong[:3]})" if wrong else ""))
            # Regression: a headless screenshot of the page lays it out in the window less the
            # browser's bars (143 px), then resizes it to the window as it takes the picture,
            # with the page's time standing; the canvas was shown stretched, an egg.
            async with Browser(size[0], size[1] - 143, ratio=ratio) as browser:
                shot = (await first_frame_fast(browser, address))[-1]
                area = await drawn_area(browser)
                await browser.resize(*size)
                shot = await browser.screenshot() if shot is not None else None
            frame, labels = desktop_frame(frame_picture, (60, 60, 60, 1), size=area, ratio=ratio)
            count, first = shot.differing(frame, (0, 0, ratio * area[0], ratio * area[1]),
                                          labels) if shot is not None else (-1, None)
            check(count == 0, f"{name} at a ratio of {ratio}, resized as its picture is taken,"
                  " shows the frame as it was drawn, not stretched"
                  + (f" ({count} pixels differ, the first at {first})" if count else ""))


async def test_portrait(server, frame_picture, engine):
    """A tablet held upright: the picture takes the page's width, the panel goes below it, and
    the picture is the desktop's frame of its size."""
    width, height = 768, 1024
    panel_height = 244  # the panel below the picture, its controls 233 pixels high
    async with engine(width, height) as browser:
        seconds, shot = await first_frame(browser, f"http://127.0.0.1:{server.server_port}/")
        area = (width, height - panel_height)
        frame, labels = desktop_frame(frame_picture, (60, 60, 60, 1), size=area)
        count, first = (shot.differing(frame, (0, 0) + area, labels) if seconds is not None
                        else (-1, None))
        check(count == 0, "upright, the picture is the desktop's frame of the page's width"
              + (f" ({count} pixels differ, the first at {first})" if count else ""))
        # The angle's up arrow, in the panel centred below the picture.
        panel_left = (width - PANEL_WIDTH) // 2
        await browser.hold(panel_left + ANGLE_UP[0] - (WIDTH - PANEL_WIDTH), area[1] + ANGLE_UP[1],
                           0.1)
        await asyncio.sleep(0.5)
        told = await browser.evaluate("document.getElementById('told').textContent")
        check(told.startswith("61°"), f"the panel below works: its arrow steps the angle ({told!r})")


async def controls_read(browser):
    """The program's controls as the browser's accessibility tree holds them, which screen
    readers read: (role, name, value, range, checked) in reading order, the description of the
    picture, and the name of the control the canvas names as its focused one."""
    tree = (await browser.send("Accessibility.getFullAXTree"))["nodes"]
    controls, described, focused = [], "", None
    by_node = {node.get("backendDOMNodeId"): node for node in tree}
    for node in tree:
        if node.get("ignored"):
            continue
        role = node.get("role", {}).get("value")
        name = node.get("name", {}).get("value")
        properties = {p["name"]: p["value"] for p in node.get("properties", [])}
        if role == "application":
            related = properties.get("activedescendant", {}).get("relatedNodes", [])
            if related:
                focused = by_node.get(related[0]["backendDOMNodeId"], {}).get("name", {}).get("value")
        if role not in ("spinbutton", "button", "radio", "image"):
            continue
        value = node.get("value", {}).get("value")
        span = (properties["valuemin"]["value"], properties["valuemax"]["value"]) \
            if "valuemin" in properties else None
        controls.append((role, name, value, span, properties.get("checked", {}).get("value")))
        if role == "image":
            described = node.get("description", {}).get("value", "")
    return controls, described, focused


async def test_screen_reader(server):
    """What a screen reader reads of the page: every control, in the desktop's reading order,
    with its name, value and range or state; the focus as Tab moves it; a value as it is typed;
    a control activated from the screen reader (its double tap) does what the control does."""
    async with Browser(WIDTH, HEIGHT) as browser:
        await first_frame(browser, f"http://127.0.0.1:{server.server_port}/")
        await browser.send("Accessibility.enable")
        controls, described, focused = await controls_read(browser)
        check(controls == [
            ("spinbutton", "Exzentrizität 1", 60, (0, 98), None),
            ("spinbutton", "Winkel in °", 60, (0, 360), None),
            ("spinbutton", "Exzentrizität 2", 60, (0, 98), None),
            ("button", "Simulation", None, None, None),
            ("radio", "1. Gesetz", None, None, "true"),
            ("radio", "2. Gesetz", None, None, "false"),
            ("radio", "3. Gesetz", None, None, "false"),
            ("image", "Planetenbahn", None, None, None)],
            f"a screen reader finds every control in reading order, named, with its value ({controls})")
        check(described.startswith("1. Gesetz. Planet bei 60°"),
              f"the picture is described ({described[:40]!r})")
        check(focused == "Simulation", f"the focus is on the first control ({focused!r})")
        angle_place = (await places(browser))["Winkel in °"]
        check(angle_place == [WIDTH - PANEL_WIDTH + 96, 56, 56, 26],
              f"with a mouse the angle's spin edit keeps the desktop's place and size ({angle_place})")
        # The desktop's tab order: the button, the eccentricities, the view chosen, the angle.
        moved = []
        for _ in range(4):
            await browser.key("Tab", key_code=9)
            await asyncio.sleep(0.2)
            moved.append((await controls_read(browser))[2])
        check(moved == ["Exzentrizität 1", "Exzentrizität 2", "1. Gesetz", "Winkel in °"],
              f"Tab moves the focus the screen reader reads through the controls ({moved})")
        await browser.key("a", code="KeyA", modifiers=2, key_code=65)
        await browser.type("123")
        await asyncio.sleep(0.3)
        check((await controls_read(browser))[0][1][2] == 123,
              "a value typed is the value the screen reader reads")
        # As a screen reader's double tap activates an element: the page's click on it.
        activate = "document.querySelector('[aria-label=\"{}\"]').click()"
        await browser.evaluate(activate.format("3. Gesetz"))
        await asyncio.sleep(0.3)
        controls, _, focused = await controls_read(browser)
        check(controls[6][4] == "true" and focused == "3. Gesetz",
              f"a view activated from the screen reader is chosen and focused ({controls[6]}, "
              f"{focused!r})")
        still = await browser.screenshot()
        await browser.evaluate(activate.format("Simulation"))
        check(not (await settled(browser, 1)).same_as(still, AREA),
              "the button activated from the screen reader starts the animation")
        # The running angle is held back from the screen reader, which hears the lesson rather
        # than a clock, as on the desktop; stopped, it is told once.
        angles = []
        for _ in range(20):
            angles.append(await browser.evaluate(
                "document.getElementById('control-1').getAttribute('aria-valuenow')"))
            await asyncio.sleep(0.05)
        await browser.evaluate(activate.format("Simulation"))
        await asyncio.sleep(0.3)
        stopped = (await controls_read(browser))[0][1][2]
        check(set(angles) == {"123"} and stopped != 123,
              f"the running angle is not told each tick, the stopped one is ({angles[-1]}, {stopped})")


# The controls a screen reader finds on the page, in reading order: role and name.
READ_CONTROLS = [("spinbutton", "Exzentrizität 1"), ("spinbutton", "Winkel in °"),
                 ("spinbutton", "Exzentrizität 2"), ("button", "Simulation"),
                 ("radio", "1. Gesetz"), ("radio", "2. Gesetz"), ("radio", "3. Gesetz"),
                 ("image", "Planetenbahn")]
FOCUSED_NAME = """(() => { const id = document.getElementById('screen')
  .getAttribute('aria-activedescendant'); const e = id && document.getElementById(id);
  return e ? e.getAttribute('aria-label') : null; })()"""


async def test_screen_reader_driven(server, engine):
    """What WebKit's and Firefox's accessibility make of the page's controls, as their drivers
    show it (WebKit's the computed role and name of each element, Firefox's the nodes it finds
    by role and name): every control, named; Tab moves the focus the canvas names."""
    async with engine(WIDTH, HEIGHT) as browser:
        await first_frame(browser, f"http://127.0.0.1:{server.server_port}/")
        if hasattr(browser, "accessible"):
            read = await browser.accessible("[data-control]")
            check(read == READ_CONTROLS, f"a screen reader finds every control in reading order, "
                  f"named ({read})")
        else:
            missing = [(role, name) for role, name in READ_CONTROLS
                       if await browser.accessible_count(role, name) != 1]
            check(not missing, f"a screen reader finds every control, named (missing: {missing})")
        moved = []
        for _ in range(4):
            await browser.key("Tab", key_code=9)
            await asyncio.sleep(0.2)
            moved.append(await browser.evaluate(FOCUSED_NAME))
        check(moved == ["Exzentrizität 1", "Exzentrizität 2", "1. Gesetz", "Winkel in °"],
              f"Tab moves the focus the canvas names through the controls ({moved})")


PLACES = """JSON.stringify(Object.fromEntries([...document.querySelectorAll('[data-control]')]
  .map((e) => { const r = e.getBoundingClientRect();
                return [e.getAttribute('aria-label'), [r.x, r.y, r.width, r.height]]; })))"""


async def places(browser):
    """Where each control's element lies over the canvas, in CSS pixels, by its name."""
    return json.loads(await browser.evaluate(PLACES))


async def test_fingers(server, frame_picture):
    """On a touch screen every control is a finger's target, 44 × 44 CSS pixels at least, the
    spin edits' arrows side by side, each a square of the field's height; a tap at a target's
    far corner hits it. Upright, the panel below takes two rows and the picture the rest."""
    address = f"http://127.0.0.1:{server.server_port}/"
    async with Browser(1024, 768) as browser:
        await browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        await first_frame(browser, address)
        await browser.send("Accessibility.enable")
        placed = await places(browser)
        small = {name: rect[2:] for name, rect in placed.items() if min(rect[2:]) < 44}
        check(not small, f"under a finger every control is 44 × 44 CSS px or more ({small})")
        x, y, w, h = placed["Winkel in °"]
        # The up arrow at the right, the down arrow left of it, each h × h: a tap at each
        # arrow's two far corners.
        taps = (((x + w - 3, y + 3), 61), ((x + w - h + 3, y + h - 3), 62),
                ((x + w - 2 * h + 3, y + 3), 61), ((x + w - h - 3, y + h - 3), 60))
        stepped = []
        for corner, _ in taps:
            await browser.hold(*corner, 0.05)
            await asyncio.sleep(0.3)
            stepped.append((await controls_read(browser))[0][1][2])
        check(stepped == [value for _, value in taps],
              f"taps at the far corners of the angle's arrows step it up and down ({stepped})")
        x, y, w, h = placed["3. Gesetz"]
        await browser.hold(x + w - 3, y + h - 3, 0.05)
        await asyncio.sleep(0.5)
        check((await controls_read(browser))[0][6][4] == "true",
              "a tap at the far end of a view's row chooses it")
    width, height, rows = 768, 1024, 132
    async with Browser(width, height) as browser:
        await browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        seconds, shot = await first_frame(browser, address)
        area = (width, height - rows)
        frame, labels = desktop_frame(frame_picture, (60, 60, 60, 1), size=area)
        count, first = (shot.differing(frame, (0, 0) + area, labels) if seconds is not None
                        else (-1, None))
        check(count == 0, "upright under a finger, the picture is the desktop's frame above the "
              "panel's two rows" + (f" ({count} pixels differ, the first at {first})" if count else ""))
        await browser.send("Accessibility.enable")
        names = [control[1] for control in (await controls_read(browser))[0]]
        placed = await places(browser)
        check(names[:7] == ["Exzentrizität 1", "Winkel in °", "Exzentrizität 2", "Simulation",
                            "1. Gesetz", "2. Gesetz", "3. Gesetz"]
              and all(placed[name][1] >= area[1] and min(placed[name][2:]) >= 44
                      for name in names[:7]),
              f"the controls below keep their reading order and a finger's size ({placed})")


# The test's own audio node in the page, on the browser's audio thread: whatever the page
# connects to its speakers from now on is also recorded, left and right, handed to the page
# as they pass (none lost while the page is busy).
AUDIO_TAP = """(() => {
  const connect = AudioNode.prototype.connect;
  const buses = new WeakMap();
  // Handed over 4096 frames at a time, so as to cost the page's thread little.
  const processor = `registerProcessor("kepler-tap", class extends AudioWorkletProcessor {
    constructor() {
      super();
      this.left = new Float32Array(4096);
      this.right = new Float32Array(4096);
      this.at = 0;
    }
    process(inputs) {
      const [left, right] = inputs[0].length ? inputs[0] : [new Float32Array(128)];
      this.left.set(left, this.at);
      this.right.set(right || left, this.at);
      this.at += 128;
      if (this.at === 4096) {
        this.port.postMessage([this.left.slice(), this.right.slice(), sampleRate]);
        this.at = 0;
      }
      return true;
    }
  });`;
  const module = URL.createObjectURL(new Blob([processor], { type: "text/javascript" }));
  window.keplerHeard = [];
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      let bus = buses.get(target);
      if (!bus) {
        const context = target.context;
        bus = context.createGain();
        buses.set(target, bus);
        context.audioWorklet.addModule(module).then(() => {
          const tap = new AudioWorkletNode(context, "kepler-tap", { channelCount: 2 });
          tap.port.onmessage = (event) => window.keplerHeard.push(event.data);
          connect.call(bus, tap);
          connect.call(tap, target);
        });
      }
      connect.call(this, bus);
    }
    return connect.call(this, target, ...rest);
  };
  // The samples as base64, after the rate the browser's audio runs at (which a browser may
  // choose itself, whatever the page asked for).
  window.keplerHeardSoFar = () => {
    const frames = new Int16Array(2 * 4096 * window.keplerHeard.length);
    let at = 0;
    const rate = window.keplerHeard.length ? window.keplerHeard[0][2] : 44100;
    for (const [left, right] of window.keplerHeard)
      for (let i = 0; i < left.length; ++i) {
        frames[at++] = Math.max(-32768, Math.min(32767, left[i] * 32768));
        frames[at++] = Math.max(-32768, Math.min(32767, right[i] * 32768));
      }
    const bytes = new Uint8Array(frames.buffer, 0, 2 * at);
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return rate + "," + btoa(text);
  };
})()"""


async def recorded(browser, folder, seconds, gesture=None, settling=0):
    """What the page sounded for the seconds (after the gesture, where given, and the settling
    seconds after it, left out), as a WAV file in the folder, and the loudest sample in it."""
    await browser.evaluate("window.keplerHeard.length = 0")
    if gesture:
        await gesture()
    await asyncio.sleep(settling + seconds)
    # The audio thread's messages may reach the page late while it is busy.
    for _ in range(50 if gesture else 0):
        if await browser.evaluate("window.keplerHeard.length * 4096 / "
                                  "(window.keplerHeard.length ? window.keplerHeard[0][2] : 1)"
                                  f" >= {settling + seconds}"):
            break
        await asyncio.sleep(0.1)
    rate, pcm = (await browser.evaluate("window.keplerHeardSoFar()")).split(",")
    rate, pcm = int(rate), base64.b64decode(pcm)
    pcm = pcm[4 * round(settling * rate):]
    heard, path = os.path.join(folder, "at-its-rate.wav"), os.path.join(folder, "heard.wav")
    with wave.open(heard, "wb") as recording:
        recording.setnchannels(2)
        recording.setsampwidth(2)
        recording.setframerate(rate)
        recording.writeframes(pcm)
    # At the rate the desktop's analysis reads.
    subprocess.run(["sox", heard, "-r", str(hear_sound.RATE), path], check=True)
    samples = struct.unpack(f"<{len(pcm) // 2}h", pcm)
    return path, max(map(abs, samples), default=0)


async def test_sound(server, engine):
    """The motion heard on the page, as on the desktop, through the browser's Web Audio: asked
    for by the address, it sounds from the first tap (a browser lets a page sound only after a
    gesture); Strg+T switches it off and on."""
    address = f"http://127.0.0.1:{server.server_port}/?view=3&angle=0&run&sound"
    if not engine.sounds_without_a_server and not sound_server:
        print(f"     [{engine.name}] not heard: no sound server of the test's own could be "
              "started (PipeWire's stands in for PulseAudio here)")
        return
    async with engine(WIDTH, HEIGHT) as browser:
        await first_frame(browser, address)
        # Each stretch of sound is connected to the speakers anew: the tap hears all after it.
        await browser.evaluate(AUDIO_TAP)
        with tempfile.TemporaryDirectory() as folder:
            _, before = await recorded(browser, folder, 1)
            tap = lambda: browser.hold(AREA[2] // 2, AREA[3] - 20, 0.05)  # noqa: E731
            # Left out: the start, where a chime already sounding would seem to begin, and where
            # a browser may still be opening its sound device (Firefox takes over a second).
            heard, loudest = await recorded(browser, folder, 8, tap, settling=2)
            wrong = []
            # The page's one thread may hold the animation back a little (the pace is measured
            # on its own): a revolution heard may take some tenths of a second longer.
            hear_sound.analyse(heard, folder, 8, lambda ok, what: ok or wrong.append(what),
                               revolution=(3.3, 4.3))
            if engine.keeps_pace:
                check(before == 0 and not wrong,
                      "the page is silent until the first tap, then sounds the third law: ticks "
                      "100 ms apart, the tone, two chimes of the companion to one of the "
                      "planet's" + (f" (the loudest sample before the tap {before}; {wrong})"
                                    if wrong or before else ""))
            else:
                # Its rhythm follows the animation, which this engine here may run below the
                # planet's pace with its sound on (software compositing on a loaded machine).
                check(before == 0 and loudest > 1000,
                      "the page is silent until the first tap, then sounds the motion, its "
                      f"rhythm not judged here (the loudest samples {before}, then {loudest}; "
                      f"{wrong})")
            switch = lambda: browser.key("t", code="KeyT", modifiers=2, key_code=84)  # noqa: E731
            await switch()
            await asyncio.sleep(0.3)
            _, off = await recorded(browser, folder, 1)
            _, on = await recorded(browser, folder, 1, switch)
            check(off == 0 and on > 1000,
                  f"Strg+T switches it off and on (the loudest samples {off}, then {on})")


async def report_cost(server, frame_picture):
    """The page's cost a tick, from the browser's own account of its main thread's tasks, while
    the second law runs, at 1035 × 700 and at 2048 × 1536 device pixels, beside the desktop
    program's CPU time a tick in a window of the same drawing area; and the page's pace."""
    measure = pathlib.Path(frame_picture).parents[2] / "bench" / "kepler_measure"
    address = f"http://127.0.0.1:{server.server_port}/?view=2&run"
    for width, height, ratio in ((1035, 700, 1), (1024, 768, 2)):
        async with Browser(width, height, ratio=ratio) as browser:
            if (await first_frame(browser, address))[0] is None:
                continue
            await browser.send("Performance.enable")

            async def reading():
                # The angle as the description tells it when it changes, twice a second; the
                # live region holds the notices between.
                last = await browser.evaluate("document.getElementById('told').textContent")
                for _ in range(100):
                    told = await browser.evaluate("document.getElementById('told').textContent")
                    found = re.search(r"bei (\d+)°", told or "")
                    if found and told != last:
                        break
                    last = told
                    await asyncio.sleep(0.02)
                metrics = (await browser.send("Performance.getMetrics"))["metrics"]
                task = next(m["value"] for m in metrics if m["name"] == "TaskDuration")
                return time.monotonic(), task, int(found.group(1)) if found else None

            await asyncio.sleep(1)
            t0, task0, angle0 = await reading()
            await asyncio.sleep(3)  # fewer than a revolution's 361 ticks at the planet's pace
            t1, task1, angle1 = await reading()
        if angle0 is None or angle1 is None or angle0 == angle1:
            print(f"     figure: at {width * ratio} x {height * ratio} the angle could not be read")
            continue
        ticks = (angle1 - angle0) % 361
        area = f"{width - PANEL_WIDTH}x{height}"
        desktop = subprocess.run(
            ["xvfb-run", "-a", "-s", f"-screen 0 {width * ratio + 64}x{height * ratio + 64}x24",
             str(measure), "--view", "2", "--size", area, "--seconds", "3"],
            env=dict(os.environ, QT_SCALE_FACTOR=str(ratio)), capture_output=True, text=True)
        own = re.search(r"\(([0-9.]+) ms per tick\)", desktop.stdout)
        print(f"     figure: at {width * ratio} x {height * ratio} device pixels the page takes "
              f"{(task1 - task0) * 1000 / ticks:.2f} ms of its main thread a tick, pace "
              f"{ticks / (t1 - t0) / 100:.2f}; the desktop program "
              + (f"{own.group(1)} ms of CPU a tick" if own else "could not be measured"))


async def test_offline(build, engine):
    """A page once opened opens again when its server is gone, as on a tablet without Wi-Fi."""
    server = serve(build / "kepler-web")
    address = f"http://127.0.0.1:{server.server_port}/"
    async with engine(WIDTH, HEIGHT) as browser:
        seconds, _ = await first_frame(browser, address)
        check(seconds is not None, "the page opens with its server")
        kept = await browser.evaluate("""navigator.serviceWorker.ready
          .then(() => caches.keys())
          .then((names) => Promise.all(names.map((name) => caches.open(name).then((c) => c.keys()))))
          .then((lists) => lists.flat().map((request) => new URL(request.url).pathname))""")
        wanted = {"/", "/index.html", "/kepler.js", "/kepler.wasm", "/manifest.webmanifest",
                  "/kepler-256.png"}
        check(kept is not None and wanted <= set(kept),
              f"its worker keeps the page's files ({sorted(kept or [])})")
        manifest = await browser.evaluate(
            "fetch('manifest.webmanifest').then((response) => response.json())")
        check(manifest is not None and manifest["name"] == "Keplersche Gesetze"
              and manifest["lang"] == "de" and manifest["display"] == "standalone"
              and any(icon["sizes"] == "256x256" for icon in manifest["icons"]),
              "its manifest names it, in German, with its icon, to stand on a home screen")
        server.shutdown()
        server.server_close()
        seconds, shot = await first_frame(browser, address + "?view=2")
        check(seconds is not None and shows_a_frame(shot),
              "without its server the page opens again from what its worker kept, with the "
              "address's options")
        # A new build on the server, at the same address: the open that finds it keeps its
        # files, the next shows them.
        with tempfile.TemporaryDirectory() as folder:
            await check_new_build(browser, build, pathlib.Path(folder), server.server_port)


async def check_new_build(browser, build, folder, port):
    newer = folder / "kepler-web"
    shutil.copytree(build / "kepler-web", newer)
    page = newer / "index.html"
    page.write_text(page.read_text(encoding="utf-8").replace(
        "<head>", '<head>\n<meta name="kepler-build" content="newer">'), encoding="utf-8")
    kept = json.loads(re.search(r"const FILES = (\[.*\]);",
                                (newer / "service-worker.js").read_text()).group(1))
    subprocess.run([sys.executable, str(pathlib.Path(__file__).parents[2] / "app/web/make_worker.py"),
                    str(pathlib.Path(__file__).parents[2] / "app/web/service-worker.js"),
                    str(newer / "service-worker.js")]
                   + [str(newer / name) for name in kept if name != "./"], check=True)
    server = serve(newer, port)
    try:
        newest = "kepler-" + re.search(r'const KEPT = "kepler-(\w+)"',
                                       (newer / "service-worker.js").read_text()).group(1)
        await first_frame(browser, f"http://127.0.0.1:{port}/")
        # The worker fetches the new build's 13 MB behind the page, seconds on a loaded machine.
        deadline = time.monotonic() + NEW_BUILD_WAIT_S
        while (time.monotonic() < deadline
               and await browser.evaluate("caches.keys()") != [newest]):
            await asyncio.sleep(0.1)
        kept_before = await browser.evaluate("caches.keys()")
        await first_frame(browser, f"http://127.0.0.1:{port}/")
        build_shown = await browser.evaluate(
            "document.querySelector('meta[name=kepler-build]')?.content ?? null")
        check(build_shown == "newer" and await browser.evaluate("caches.keys()") == [newest],
              "a new build on the server is kept whole the next time the page is opened online, "
              f"the old one dropped, and shown at the open after ({build_shown!r}, kept "
              f"{kept_before})")
    finally:
        server.shutdown()
        server.server_close()


def test_files(build):
    """What the folder and the single file carry besides the program."""
    folder = build / "kepler-web"
    page = (folder / "index.html").read_text(encoding="utf-8")
    one = (build / "kepler.html").read_text(encoding="utf-8")
    check('href="kepler-64.png"' in page and (folder / "kepler-64.png").exists()
          and 'href="data:image/png;base64,' in one, "both pages carry the program's icon")
    notices = (folder / "THIRD-PARTY-NOTICES.txt").read_text(encoding="utf-8")
    check("Qt" in notices and '<pre id="notices" hidden>' in one,
          "the folder carries Qt's licence notices, the single file inside")
    check(not any("qtlogo" in text or "Qt for WebAssembly" in text for text in (page, one)),
          "neither page shows Qt's logo or page text")
    worker = (folder / "service-worker.js").read_text(encoding="utf-8")
    check('rel="manifest"' in page and "serviceWorker" in page and '"kepler.wasm"' in worker
          and "@VERSION@" not in worker and 'rel="manifest"' not in one,
          "the folder's page has a manifest and a worker that keeps its files; the single file, "
          "opened from a disc, neither")


def report_sizes(build):
    folder = build / "kepler-web"
    files = ("index.html", "kepler.js", "kepler.wasm")
    plain = sum((folder / name).stat().st_size for name in files)
    packed = sum(len(gzip.compress((folder / name).read_bytes(), 9)) for name in files)
    print(f"     figure: the page's download {plain / 1e6:.1f} MB, {packed / 1e6:.2f} MB with gzip -9")
    one = (build / "kepler.html").stat().st_size
    print(f"     figure: the page in one file {one / 1e6:.1f} MB")


async def main(build, frame_picture):
    # The browsers sound into a sound server of the test's own, never the user's.
    with tempfile.TemporaryDirectory() as folder:
        global sound_server
        started = hear_sound.start_server(folder)
        sound_server = started is not None
        os.environ["PULSE_SERVER"] = started[1]["PULSE_SERVER"] if started else "unix:/nonexistent"
        try:
            return await run_checks(build, frame_picture)
        finally:
            if started:
                hear_sound.stop(started[0])


async def in_its_browser(test, *args):
    """The test, once more in a new browser where the browser's driver failed a command under
    it: WebKitGTK's did, at a tap, in one CI run of many, with an error 500 and no word why, and
    the same checks passed in every run before and after. Failing twice in a row is a failure."""
    try:
        await test(*args)
    except DriverError as refused:
        print(f"     [{engine_name}] the browser's driver failed under {test.__name__} "
              f"({refused}); once more, in a new browser", flush=True)
        try:
            await test(*args)
        except DriverError as again:
            check(False, f"{test.__name__} ran: the browser's driver failed under it twice "
                  f"({again})")


async def run_checks(build, frame_picture):
    global engine_name
    server = serve(build / "kepler-web")
    try:
        # What the page does, in each engine: Chromium's, Safari's and Firefox's.
        for engine in ENGINES:
            engine_name = engine.name
            await in_its_browser(test_served, build, server, frame_picture, engine)
            await in_its_browser(test_one_file, build, engine)
            await in_its_browser(test_portrait, server, frame_picture, engine)
            await in_its_browser(test_sound, server, engine)
            if not engine.devtools:
                await in_its_browser(test_screen_reader_driven, server, engine)
        # What only Chromium's DevTools let the test arrange or read.
        engine_name = Browser.name
        await test_served_devtools(server)
        await test_first_frames(build, server, frame_picture)
        await test_screen_reader(server)
        await test_fingers(server, frame_picture)
        await report_cost(server, frame_picture)
    finally:
        server.shutdown()
    for engine in ENGINES:
        engine_name = engine.name
        await in_its_browser(test_offline, build, engine)
    engine_name = ""
    test_files(build)
    report_sizes(build)
    print(f"{len(failures)} of the page's checks failed" if failures else "every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(asyncio.run(main(pathlib.Path(sys.argv[1]), sys.argv[2])))
