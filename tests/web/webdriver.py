"""WebKitGTK (the engine of Safari) through its WebDriver and Firefox ESR through its built-in
WebDriver BiDi, with the part of browser.py's interface that the page's tests share across
engines: a page opened, a script's value, a screenshot, keys, a mouse's clicks and a finger's
taps, the page's size. Each runs from Debian's packages in folders and servers of its own."""
import asyncio
import base64
import glob
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

import websockets

import png_pixels

# The keys the tests press, as WebDriver names them.
KEYS = {"Tab": "\ue004", "Enter": "\ue007", "Escape": "\ue00c", "ArrowUp": "\ue013",
        "F3": "\ue033", "F10": "\ue03a"}
MODIFIERS = ((2, "\ue009"), (8, "\ue008"))  # Ctrl and Shift, by DevTools' bits

# The value of an expression, or of the promise it gives, as JSON (undefined where it throws).
AS_JSON = "Promise.resolve().then(() => ({})).then((v) => JSON.stringify(v === undefined ? null : v), () => null)"


SCREENSHOT_ATTEMPTS = 3


class DriverError(RuntimeError):
    """A request the browser's driver refused, with its message and what the driver and the
    browser printed last."""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


async def own_x_server(width, height):
    """An X server of the test's own, for a browser's window; its process and display."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                               f"{width}x{height}x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    display = await asyncio.get_running_loop().run_in_executor(
        None, lambda: os.read(read, 64).decode().strip())
    os.close(read)
    return server, ":" + display


class Driven:
    """What both drivers share: keys and pointers as WebDriver's input actions."""
    devtools = False  # none of Chromium's DevTools protocol
    sounds_without_a_server = True

    async def key(self, key, code=None, text=None, modifiers=0, key_code=0):
        pressed = [name for bit, name in MODIFIERS if modifiers & bit]
        value = KEYS.get(key, key)
        steps = ([{"type": "keyDown", "value": m} for m in pressed]
                 + [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
                 + [{"type": "keyUp", "value": m} for m in reversed(pressed)])
        await self.perform([{"type": "key", "id": "keyboard", "actions": steps}])

    async def type(self, text):
        for character in text:
            await self.key(character)

    async def click(self, x, y, button="left"):
        number = 0 if button == "left" else 2
        await self.perform([{"type": "pointer", "id": "mouse",
                             "parameters": {"pointerType": "mouse"},
                             "actions": [{"type": "pointerMove", "x": x, "y": y},
                                         {"type": "pointerDown", "button": number},
                                         {"type": "pointerUp", "button": number}]}])

    async def hold(self, x, y, seconds):
        """A finger on the touch screen at the point for the time, then lifted."""
        await self.perform([{"type": "pointer", "id": "finger",
                             "parameters": {"pointerType": "touch"},
                             "actions": [{"type": "pointerMove", "x": x, "y": y},
                                         {"type": "pointerDown", "button": 0},
                                         {"type": "pause", "duration": int(seconds * 1000)},
                                         {"type": "pointerUp", "button": 0}]}])


class WebKit(Driven):
    """WebKitGTK's MiniBrowser through WebKitWebDriver, in an X server of its own: at one
    device pixel to a CSS pixel (its driver sets no other), its console not read."""
    name = "WebKitGTK"
    sets_ratio = False
    reads_console = False
    touches = False  # its driver's finger is a mouse: WebKitGTK has no touch screen here
    keeps_pace = False  # on two cores, with the sound on, its animation ran at 0.7 to 0.95

    def __init__(self, width, height, ratio=1):
        self.width, self.height = width, height
        self.console = []
        self._home = tempfile.mkdtemp(prefix="kepler-webkit-")
        self._processes = []

    async def __aenter__(self):
        loop = asyncio.get_running_loop()
        x, display = await own_x_server(self.width + 200, self.height + 200)
        self._processes.append(x)
        env = dict(os.environ, DISPLAY=display, HOME=self._home,
                   XDG_CONFIG_HOME=self._home, XDG_DATA_HOME=self._home,
                   XDG_CACHE_HOME=self._home, XDG_RUNTIME_DIR=self._home, NO_AT_BRIDGE="1")
        env.pop("WAYLAND_DISPLAY", None)
        port = free_port()
        # In a process group of its own with the browser and the browser's web process it
        # starts, which outlives the browser and its X server unless ended with them.
        # What it and the browser print, kept for the case the browser goes away.
        self._log = open(os.path.join(self._home, "driver.log"), "wb")
        driver = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=env,
                                  stdout=self._log, stderr=subprocess.STDOUT,
                                  start_new_session=True)
        self._processes.append(driver)
        self._address = f"http://127.0.0.1:{port}"
        try:
            await loop.run_in_executor(None, self._wait_for_driver)
            binary = glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")[0]
            created = await self._call("POST", "/session", {"capabilities": {"alwaysMatch": {
                "webkitgtk:browserOptions": {"binary": binary, "args": ["--automation"]}}}})
            self._session = "/session/" + created["sessionId"]
            await self.resize(self.width, self.height)
        except BaseException:
            self._end()
            raise
        return self

    def _wait_for_driver(self):
        for _ in range(100):
            try:
                urllib.request.urlopen(self._address + "/status", timeout=1).close()
                return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("WebKitWebDriver did not start")

    async def __aexit__(self, *_):
        try:
            await self._call("DELETE", self._session)
        except Exception:
            pass
        self._end()

    def _end(self):
        x, driver = self._processes[0], self._processes[-1]
        if driver is not x:
            try:
                os.killpg(driver.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            driver.wait(timeout=10)
            # What the group started and left behind: the browser's web and network processes.
            for _ in range(100):
                try:
                    os.killpg(driver.pid, 0)
                except ProcessLookupError:
                    break
                time.sleep(0.05)
            else:
                os.killpg(driver.pid, signal.SIGKILL)
        x.terminate()
        x.wait(timeout=10)
        self._log.close()
        shutil.rmtree(self._home, ignore_errors=True)

    def _last_words(self):
        # Read on a file of its own, whose place the driver's writes do not share.
        with open(self._log.name, "rb") as log:
            lines = log.read().decode(errors="replace").splitlines()
        return " | ".join(lines[-8:]) or "nothing"

    async def _call(self, method, path, body=None):
        def send():
            request = urllib.request.Request(
                self._address + path, method=method,
                data=None if body is None else json.dumps(body).encode(),
                headers={"Content-Type": "application/json"})
            try:
                with urllib.request.urlopen(request, timeout=60) as answer:
                    return json.loads(answer.read())["value"]
            except urllib.error.HTTPError as error:
                # The driver's own words, which its status alone does not give.
                raise DriverError(f"{method} {path}: {error.code} "
                                  + error.read().decode(errors="replace")
                                  + f"; printed last: {self._last_words()}") from error
        return await asyncio.get_running_loop().run_in_executor(None, send)

    async def resize(self, width, height):
        """The page's size in CSS pixels: the window made that much larger than its page."""
        await self._call("POST", self._session + "/window/rect", {"width": width, "height": height})
        inner = json.loads(await self.evaluate("[innerWidth, innerHeight]", raw=True))
        await self._call("POST", self._session + "/window/rect",
                         {"width": 2 * width - inner[0], "height": 2 * height - inner[1]})

    async def open(self, address):
        await self._call("POST", self._session + "/url", {"url": address})

    async def evaluate(self, expression, raw=False):
        script = ("const done = arguments[arguments.length - 1]; "
                  + AS_JSON.replace("({})", "(" + expression + ")") + ".then(done);")
        value = await self._call("POST", self._session + "/execute/async",
                                 {"script": script, "args": []})
        return value if raw else (json.loads(value) if value is not None else None)

    async def screenshot(self):
        # WebKitGTK's driver now and then fails to take one (an error 500 just after a page of
        # the program opened, in one CI run of many): that is no fault of the page, and it is
        # asked again.
        for attempt in range(SCREENSHOT_ATTEMPTS):
            try:
                shot = await self._call("GET", self._session + "/screenshot")
                return png_pixels.decode(base64.b64decode(shot))
            except DriverError:
                if attempt + 1 == SCREENSHOT_ATTEMPTS:
                    raise
                await asyncio.sleep(0.5)

    async def accessible(self, selector):
        """The role and the name the engine's accessibility gives each element the selector
        finds, in the page's order: what VoiceOver reads."""
        found = await self._call("POST", self._session + "/elements",
                                 {"using": "css selector", "value": selector})
        read = []
        for element in found:
            path = self._session + "/element/" + next(iter(element.values()))
            read.append((await self._call("GET", path + "/computedrole"),
                         await self._call("GET", path + "/computedlabel")))
        return read

    async def perform(self, actions):
        await self._call("POST", self._session + "/actions", {"actions": actions})
        await self._call("DELETE", self._session + "/actions")


class Firefox(Driven):
    """Firefox ESR through the WebDriver BiDi it has built in, in an X server of its own."""
    name = "Firefox"
    sets_ratio = True
    reads_console = True
    sounds_without_a_server = False  # its Web Audio runs only with a sound server to play to
    touches = True
    keeps_pace = True

    def __init__(self, width, height, ratio=1):
        self.width, self.height, self.ratio = width, height, ratio
        self._profile = tempfile.mkdtemp(prefix="kepler-firefox-")
        self._next_id = 0
        self._pending = {}
        self.console = []

    async def __aenter__(self):
        with open(os.path.join(self._profile, "user.js"), "w") as prefs:
            for name, value in (("browser.shell.checkDefaultBrowser", "false"),
                                ("browser.startup.homepage_override.mstone", '"ignore"'),
                                ("datareporting.policy.dataSubmissionEnabled", "false"),
                                ("webgl.force-enabled", "true"),
                                ("app.update.disabledForTesting", "true")):
                prefs.write(f'user_pref("{name}", {value});\n')
        # In a window of an X server of its own: headless, it has no WebGL, which Qt needs.
        self._x, display = await own_x_server(self.width + 200, self.height + 200)
        env = dict(os.environ, HOME=self._profile, MOZ_CRASHREPORTER_DISABLE="1",
                   DISPLAY=display)
        env.pop("WAYLAND_DISPLAY", None)
        self._process = subprocess.Popen(
            ["firefox-esr", "--no-remote", "--profile", self._profile,
             "--remote-debugging-port=0", f"--window-size={self.width},{self.height}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address = await asyncio.get_running_loop().run_in_executor(None, self._listening)
        self._socket = await websockets.connect(address + "/session", max_size=None)
        self._reader = asyncio.create_task(self._read())
        await self._call("session.new", capabilities={})
        await self._call("session.subscribe", events=["log.entryAdded"])
        tree = await self._call("browsingContext.getTree")
        self._context = tree["contexts"][0]["context"]
        await self.resize(self.width, self.height)
        return self

    def _listening(self):
        for line in self._process.stderr:
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if found:
                return found.group(1)
        raise RuntimeError("Firefox did not start its WebDriver BiDi")

    async def __aexit__(self, *_):
        self._reader.cancel()
        await self._socket.close()
        for process in (self._process, self._x):
            process.terminate()
            process.wait(timeout=20)
        shutil.rmtree(self._profile, ignore_errors=True)

    async def _read(self):
        async for message in self._socket:
            data = json.loads(message)
            if "id" in data and data["id"] in self._pending:
                self._pending.pop(data["id"]).set_result(data)
            elif data.get("method") == "log.entryAdded":
                self.console.append(data["params"].get("text", ""))

    async def _call(self, method, **params):
        self._next_id += 1
        answer = asyncio.get_running_loop().create_future()
        self._pending[self._next_id] = answer
        await self._socket.send(json.dumps({"id": self._next_id, "method": method,
                                            "params": params}))
        data = await asyncio.wait_for(answer, 60)
        if data.get("type") == "error":
            raise RuntimeError(f"{method}: {data.get('error')}: {data.get('message')}")
        return data["result"]

    async def resize(self, width, height):
        await self._call("browsingContext.setViewport", context=self._context,
                         viewport={"width": width, "height": height},
                         devicePixelRatio=self.ratio)

    async def open(self, address):
        await self._call("browsingContext.navigate", context=self._context, url=address,
                         wait="complete")

    async def evaluate(self, expression):
        result = await self._call("script.evaluate", target={"context": self._context},
                                  expression=AS_JSON.replace("({})", "(" + expression + ")"),
                                  awaitPromise=True)
        value = result.get("result", {}).get("value")
        return json.loads(value) if isinstance(value, str) else None

    async def screenshot(self):
        shot = await self._call("browsingContext.captureScreenshot", context=self._context)
        return png_pixels.decode(base64.b64decode(shot["data"]))

    async def accessible_count(self, role, name):
        """How many nodes the engine's accessibility gives the role and the name."""
        found = await self._call("browsingContext.locateNodes", context=self._context,
                                 locator={"type": "accessibility",
                                          "value": {"role": role, "name": name}})
        return len(found["nodes"])

    async def perform(self, actions):
        await self._call("input.performActions", context=self._context, actions=actions)
        await self._call("input.releaseActions", context=self._context)
