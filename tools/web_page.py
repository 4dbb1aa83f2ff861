"""The served web build in headless Chromium over its DevTools protocol, for tools/web-try and
tools/web-e2e: the browser (a profile of its own, DevTools on a free port), one page's DevTools
socket, the page's log, the game's reading script steps (Module.factorySteps) and the pointer.
Only pages on 127.0.0.1 are driven.
"""
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request

# The game's log line when it shows the privacy dialog.
PRIVACY_LINE = "显示隐私协议"
# Every flag keeps Chromium off the network (the machine allows loopback only) and off the GPU
# (WebGL 2 through SwiftShader).
CHROMIUM_FLAGS = [
    "--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-quic",
    "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--mute-audio", "--remote-debugging-port=0",
]


class Navigating(RuntimeError):
    """The page went away under a call (a navigation or reload in progress): try again."""


class DevTools:
    """One page's DevTools socket: a minimal WebSocket client (text frames only)."""

    def __init__(self, ws_url):
        host_port, path = ws_url[len("ws://"):].split("/", 1)
        host, port = host_port.split(":")
        self.sock = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        reply = b""
        while b"\r\n\r\n" not in reply:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise RuntimeError("DevTools closed the connection during the handshake")
            reply += chunk
            if len(reply) > 65536:
                raise RuntimeError("DevTools' handshake reply is too long")
        if b" 101 " not in reply.split(b"\r\n", 1)[0]:
            raise RuntimeError("DevTools refused the WebSocket handshake")
        self.pending = reply.split(b"\r\n\r\n", 1)[1]
        self.next_id = 0

    def close(self):
        self.sock.close()

    def _read(self, n):
        while len(self.pending) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise RuntimeError("DevTools closed the connection")
            self.pending += chunk
        out, self.pending = self.pending[:n], self.pending[n:]
        return out

    def _frame(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            length = b1 & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            if len(message) + length > 256 * 1024 * 1024:
                raise RuntimeError("DevTools message too large")
            message += self._read(length)
            if b0 & 0x80:
                return message

    def call(self, method, **params):
        self.next_id += 1
        data = json.dumps({"id": self.next_id, "method": method, "params": params}).encode()
        header = bytes([0x81])
        if len(data) < 126:
            header += bytes([0x80 | len(data)])
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        mask = os.urandom(4)
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))
        while True:  # events in between are not kept
            reply = json.loads(self._frame())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    error = reply["error"]
                    if "navigated" in str(error.get("message", "")):
                        raise Navigating(f"{method}: {error}")
                    raise RuntimeError(f"{method}: {error}")
                return reply.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"the page threw: {result['exceptionDetails'].get('text', '')} "
                               f"{result.get('result', {}).get('description', '')}")
        return result.get("result", {}).get("value")


class Browser:
    """Headless Chromium with an empty profile of its own; extra flags (e.g. --disable-webgl) after ours."""

    def __init__(self, executable="chromium", extra_flags=(), size=(540, 960)):
        self.profile = tempfile.mkdtemp(prefix="factory-web-page-")
        flags = list(CHROMIUM_FLAGS)
        # Chromium's sandbox refuses to start as root; a player's browser keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        flags += [f"--window-size={size[0]},{size[1]}", f"--user-data-dir={self.profile}", *extra_flags]
        self.size = size
        self.process = subprocess.Popen([executable, *flags, "about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.port = self._devtools_port()

    def _devtools_port(self):
        active = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"Chromium exited at start ({self.process.returncode})")
            try:
                with open(active) as f:
                    port = int(f.readline().strip())
                if 0 < port < 65536:
                    return port
            except (OSError, ValueError):
                pass
            time.sleep(0.1)
        raise RuntimeError("Chromium's DevTools did not come up")

    def page(self):
        """The first page's DevTools, at the page size this browser was started with."""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=5) as r:
                    pages = [p for p in json.load(r) if p.get("type") == "page"]
                if pages:
                    tools = DevTools(pages[0]["webSocketDebuggerUrl"])
                    tools.call("Page.enable")
                    tools.call("Emulation.setDeviceMetricsOverride", width=self.size[0], height=self.size[1],
                               deviceScaleFactor=1, mobile=False)
                    return tools
            except OSError:
                pass
            time.sleep(0.25)
        raise RuntimeError("Chromium shows no page")

    def renderer_rss_mb(self):
        """Resident memory of this browser's page processes (Linux /proc; 0 elsewhere), in MB."""
        total = 0
        for pid in (p for p in os.listdir("/proc") if p.isdigit()) if os.path.isdir("/proc") else ():
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    cmdline = f.read().decode(errors="replace")
                if "--type=renderer" not in cmdline or self.profile not in cmdline:
                    continue
                with open(f"/proc/{pid}/status") as f:
                    for line in f:
                        if line.startswith("VmRSS:"):
                            total += int(line.split()[1])
            except (OSError, ValueError, IndexError):
                continue
        return total / 1024

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout=10)
        shutil.rmtree(self.profile, ignore_errors=True)


def page_log(tools):
    """The game's console lines the page keeps (its last 200)."""
    return tools.evaluate("(document.getElementById('log')||{}).textContent||''") or ""


def wait_for(tools, predicate, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if predicate():
                return
        except Navigating:
            pass
        time.sleep(0.25)
    raise RuntimeError(f"timed out after {seconds} s waiting for {what}; page log:\n{page_log(tools)[-3000:]}")


def screenshot(tools, path):
    data = tools.call("Page.captureScreenshot", format="png")["data"]
    with open(path, "wb") as f:
        f.write(base64.b64decode(data))
    print(f"web-page: {path}", flush=True)


def next_frames(tools, count=2):
    """Returns after the page has drawn `count` more animation frames (the game runs one in each)."""
    tools.call("Runtime.evaluate", awaitPromise=True, expression=(
        f"new Promise(function(done){{var n={int(count)};(function f(){{if(n--<=0)done();"
        "else requestAnimationFrame(f);})();})"))


def click(tools, x, y):
    """A left click at a point of the page (CSS pixels), as the mouse gives it: the button held down
    over a frame of the game's, however slowly the page draws."""
    tools.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    for kind in ("mousePressed", "mouseReleased"):
        tools.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        next_frames(tools)


def steps(tools, text):
    """Runs the game's reading script steps on the page: (ok, lines); (False, []) before the game runs."""
    reply = tools.evaluate("typeof Module==='undefined'||!Module.calledRun?null:!Module.factorySteps?'old':"
                           f"Module.factorySteps({json.dumps(text)})")
    if reply == "old":
        raise RuntimeError("this web build has no reading steps for the page (Module.factorySteps): "
                           "rebuild it with tools/web-build")
    if not reply:
        return False, []
    return bool(reply.get("ok")), list(reply.get("lines", []))


def text_of(tools, path):
    """What the game's object at path shows, or None."""
    ok, lines = steps(tools, f"print {json.dumps(path)}")
    prefix = f"{path}: "
    if ok and lines and lines[0].startswith(prefix):
        return lines[0][len(prefix):]
    return None


def active(tools, path):
    return steps(tools, f"assert-active {json.dumps(path)} true")[0]


def click_control(tools, path):
    """Clicks the page where the game draws the control at path (its centre): the player's way in."""
    ok, lines = steps(tools, f"locate {json.dumps(path)}")
    if not ok or not lines:
        raise RuntimeError(f"cannot locate {path}: {' '.join(lines)}")
    # "PATH at X Y on WxH", X and Y in screen pixels from the bottom-left corner
    at = lines[0][len(path):].split()
    if len(at) != 5 or at[0] != "at" or at[3] != "on":
        raise RuntimeError(f"unexpected locate reply: {lines[0]}")
    x, y = float(at[1]), float(at[2])
    w, h = (int(v) for v in at[4].split("x"))
    if w <= 0 or h <= 0:
        raise RuntimeError(f"unexpected screen size: {lines[0]}")
    rect = tools.evaluate("(function(){var r=document.getElementById('canvas').getBoundingClientRect();"
                          "return [r.left, r.top, r.width, r.height];})()")
    click(tools, rect[0] + x * rect[2] / w, rect[1] + (h - y) * rect[3] / h)


def measure(tools, seconds=5):
    """Main-thread time per animation frame while the game plays, and its memory: a dict of figures."""
    tools.call("Performance.enable")

    def metrics():
        return {m["name"]: m["value"] for m in tools.call("Performance.getMetrics")["metrics"]}

    tools.evaluate("window.factoryFrames=0;(function t(){window.factoryFrames++;requestAnimationFrame(t);})()")
    before = metrics()
    time.sleep(seconds)
    after = metrics()
    frames = tools.evaluate("window.factoryFrames") or 0
    busy = after.get("TaskDuration", 0) - before.get("TaskDuration", 0)
    return {
        "frames": frames,
        "seconds": seconds,
        "ms_per_frame": 1000 * busy / frames if frames > 0 else float("nan"),
        "wasm_mb": (tools.evaluate("typeof HEAP8!=='undefined'?HEAP8.length:0") or 0) / 1048576,
        "js_heap_mb": after.get("JSHeapUsedSize", 0) / 1048576,
    }


def transferred(tools):
    """Bytes the page's loads took over the network so far (the document and every resource)."""
    return tools.evaluate("performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
                          ".reduce(function(s,e){return s+(e.transferSize||0);},0)") or 0
