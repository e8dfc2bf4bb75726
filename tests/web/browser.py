"""Headless Chromium driven through its DevTools protocol: one page, its screenshots, its keys."""
import asyncio
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile

import websockets

import png_pixels


class Browser:
    """Starts Debian's chromium with a page of the given size in CSS pixels, `ratio` device pixels
    to one, on software rendering (as a machine without a graphics card has it)."""

    name = "Chromium"
    devtools = True  # the DevTools protocol, for what only it lets a test arrange
    sets_ratio = True
    reads_console = True
    sounds_without_a_server = True
    touches = True  # a finger is a touch, by DevTools' touch emulation
    keeps_pace = True  # the animation at the planet's pace with its sound, on two cores too

    def __init__(self, width, height, ratio=1):
        self.width, self.height, self.ratio = width, height, ratio
        self._profile = tempfile.mkdtemp(prefix="kepler-web-")
        self._process = None
        self._socket = None
        self._session = None
        self._next_id = 0
        self._pending = {}
        self._events = asyncio.Queue()
        self.console = []

    async def __aenter__(self):
        command = [shutil.which("chromium") or "/usr/bin/chromium", "--headless=new",
                   "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                   "--no-default-browser-check", "--disable-gpu-sandbox",
                   "--allow-file-access-from-files", "--remote-debugging-port=0",
                   "--user-data-dir=" + self._profile,
                   f"--window-size={self.width},{self.height}", "about:blank"]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        # Its home is its profile's folder: nothing of the user's is read or written.
        self._process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.PIPE, text=True,
                                         env=dict(os.environ, HOME=self._profile))
        address = await asyncio.get_running_loop().run_in_executor(None, self._devtools_address)
        self._socket = await websockets.connect(address, max_size=None)
        self._reader = asyncio.create_task(self._read())
        targets = await self.send("Target.getTargets")
        page = next(t for t in targets["targetInfos"] if t["type"] == "page")
        attached = await self.send("Target.attachToTarget", targetId=page["targetId"],
                                   flatten=True)
        self._session = attached["sessionId"]
        for domain in ("Page", "Runtime"):
            await self.send(domain + ".enable")
        await self.resize(self.width, self.height)
        return self

    async def __aexit__(self, *_):
        self._reader.cancel()
        await self._socket.close()
        self._process.terminate()
        self._process.wait(timeout=10)
        shutil.rmtree(self._profile, ignore_errors=True)

    async def resize(self, width, height):
        """The page's size in CSS pixels, at the browser's pixel ratio."""
        await self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                        deviceScaleFactor=self.ratio, mobile=False)

    def _devtools_address(self):
        for line in self._process.stderr:
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            if found:
                return found.group(1)
        raise RuntimeError("chromium did not start")

    async def _read(self):
        async for message in self._socket:
            data = json.loads(message)
            if "id" in data:
                self._pending.pop(data["id"]).set_result(data)
            elif data.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", "")) for a in
                                             data["params"]["args"]))
            elif data.get("method") == "Runtime.exceptionThrown":
                details = data["params"]["exceptionDetails"]
                self.console.append("thrown: " + details.get("exception", {}).get(
                    "description", details.get("text", "")))
            else:
                await self._events.put(data)

    async def send(self, method, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if self._session and not method.startswith(("Target.", "Browser.")):
            message["sessionId"] = self._session
        answer = asyncio.get_running_loop().create_future()
        self._pending[self._next_id] = answer
        await self._socket.send(json.dumps(message))
        data = await asyncio.wait_for(answer, 60)
        if "error" in data:
            raise RuntimeError(f"{method}: {data['error']['message']}")
        return data["result"]

    async def open(self, address):
        """Opens the address and returns once the page has loaded (its scripts may run on)."""
        while not self._events.empty():
            self._events.get_nowait()
        await self.send("Page.navigate", url=address)
        if not await self.wait_for_event("Page.loadEventFired", 60):
            raise TimeoutError(f"{address} did not load")

    async def wait_for_event(self, method, seconds):
        """Whether the browser tells of the event within the time."""
        try:
            while (await asyncio.wait_for(self._events.get(), seconds)).get("method") != method:
                pass
        except asyncio.TimeoutError:
            return False
        return True

    async def downloads_into(self, folder):
        """Has what the page downloads saved into the folder, under the names it gives."""
        await self.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=str(folder),
                        eventsEnabled=True)

    async def evaluate(self, expression):
        """The value of the expression, or of the promise it gives, once it is kept."""
        result = await self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                                 awaitPromise=True)
        if "exceptionDetails" in result:
            return None
        return result["result"].get("value")

    async def screenshot(self):
        shot = await self.send("Page.captureScreenshot", format="png")
        return png_pixels.decode(base64.b64decode(shot["data"]))

    async def key(self, key, code=None, text=None, modifiers=0, key_code=0):
        """One key pressed and released, as the keyboard sends it."""
        common = {"key": key, "code": code or key, "modifiers": modifiers,
                  "windowsVirtualKeyCode": key_code}
        down = dict(common, type="keyDown")
        if text:
            down["text"] = text
        await self.send("Input.dispatchKeyEvent", **down)
        await self.send("Input.dispatchKeyEvent", type="keyUp", **common)

    async def click(self, x, y, button="left"):
        await self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind, buttons in (("mousePressed", 1 if button == "left" else 2), ("mouseReleased", 0)):
            await self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                            buttons=buttons, clickCount=1)

    async def hold(self, x, y, seconds):
        """A finger on the touch screen at the point for the time, then lifted."""
        await self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        await self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        await asyncio.sleep(seconds)
        await self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    async def type(self, text):
        for character in text:
            await self.key(character, code="Digit" + character if character.isdigit() else None,
                           text=character, key_code=ord(character.upper()))
