#!/usr/bin/python3
"""Plays 字母Tessolin as a player without sight: keys only, the board read from the accessible
table, with Orca listening beside a client on the accessibility bus.

Run by tests/a11y/run.sh inside a private X server and session bus. Every check is taken from
what a player can get: the events on the bus and the sentences Orca would speak, which
`orca --debug-file` writes as SPEECH OUTPUT lines. Orca's log is read once Orca has ended,
and each sentence is matched to the step of play during which it was said.
"""

import argparse
import collections
import datetime
import json
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

APP = "字母Tessolin"
EMPTY = "空"
STAGE1 = "第1关：不变化"
EASY = (7, 12)  # rows, columns


def clock():
    """Seconds into the day, as Orca stamps its log lines."""
    t = datetime.datetime.now()
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


def pump(seconds):
    """Lets the bus deliver its events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(predicate, timeout):
    """Pumps the bus until predicate() gives something true; returns it, or None."""
    end = time.monotonic() + timeout
    while True:
        found = predicate()
        if found:
            return found
        if time.monotonic() >= end:
            return None
        pump(0.03)


class Checks:
    """What was checked, by the point of the player's needs it belongs to."""

    def __init__(self):
        self.results = []

    def check(self, point, what, ok, detail=""):
        self.results.append((point, what, bool(ok), detail))
        mark = "ok  " if ok else "FAIL"
        print(f"{mark} [{point}] {what}" + (f": {detail}" if detail and not ok else ""), flush=True)
        return ok

    def failed(self):
        return [r for r in self.results if not r[2]]


Event = collections.namedtuple("Event", "at type detail1 role name description index")


class Bus:
    """Every event the game sends, as a listener on the bus receives it."""

    KINDS = ("object:state-changed:", "object:property-change:", "object:children-changed:", "focus:",
             "window:")

    def __init__(self, log_path):
        self.events = []
        self.log = open(log_path, "w", encoding="utf-8")
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self._on_event, kind)

    def _on_event(self, event):
        try:
            app = event.host_application.name if event.host_application else ""
        except Exception:
            return
        if app != APP:
            return
        source = event.source
        try:
            role, name, description = source.getRole(), source.name, source.description
            index = source.getIndexInParent() if role == pyatspi.ROLE_TABLE_CELL else -1
        except Exception:
            role, name, description, index = None, "", "", -1
        record = Event(clock(), event.type, event.detail1, role, name or "", description or "", index)
        self.events.append(record)
        self.log.write(f"{record.at:.3f} {record.type} {record.detail1} "
                       f"{pyatspi.Role(role) if role is not None else '?'} "
                       f"name={record.name!r} description={record.description!r} index={index}\n")
        self.log.flush()

    def mark(self):
        return len(self.events)

    def since(self, mark, kind=None, **fields):
        return [e for e in self.events[mark:] if (kind is None or e.type.startswith(kind))
                and all(getattr(e, k) == v for k, v in fields.items())]

    def wait(self, mark, kind, timeout=3.0, **fields):
        found = wait_for(lambda: self.since(mark, kind, **fields), timeout)
        return found[0] if found else None

    def note(self, text):
        self.log.write(f"{clock():.3f} --- {text}\n")
        self.log.flush()


class Orca:
    """Debian's screen reader with speech to nowhere: it says everything into its debug log."""

    def __init__(self, out):
        prefs = os.path.join(out, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        profile = ["Default", "default"]
        settings = {
            # No speech server: Orca still logs each sentence, and nothing waits for a sound card.
            "general": {"speechServerFactory": "", "activeProfile": profile, "startingProfile": profile,
                        "enableSound": False},
            "profiles": {"default": {"profile": profile, "pronunciations": {}, "keybindings": {}}},
            "pronunciations": {},
            "keybindings": {},
        }
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
            json.dump(settings, f)
        self.log_path = os.path.join(out, "orca.log")
        self.process = subprocess.Popen(["orca", "-u", prefs, "--debug-file", self.log_path],
                                        stdout=open(os.path.join(out, "orca.out"), "w"),
                                        stderr=subprocess.STDOUT)

    def running(self):
        return self.process.poll() is None

    def stop(self):
        """Ends Orca so that its log is written out whole."""
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def sentences(self):
        """(seconds into the day, sentence) for each SPEECH OUTPUT line of the log."""
        said = []
        # The sentence in quotes, then maybe the voice and the voice's settings.
        line_re = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\S+?)? ?(?:\{.*\})?\s*$")
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = line_re.match(line)
                if m:
                    h, mi, s, text = m.groups()
                    said.append((int(h) * 3600 + int(mi) * 60 + float(s), text))
        return said


class Game:
    """One run of the game, reached through the bus and driven by keys alone."""

    def __init__(self, exe, out, name, wrap=()):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen(list(wrap) + [exe], env=env,
                                        stdout=open(os.path.join(out, f"{name}.out"), "w"),
                                        stderr=subprocess.STDOUT)
        self.frame = wait_for(self._find_frame, 20)
        if self.frame is None:
            raise RuntimeError("the game's window never reached the accessibility bus")
        window = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{APP}$"], capture_output=True,
            text=True).stdout.split(), 10)
        if not window:
            raise RuntimeError("the game's window never showed")
        self.window = window[0]
        self.focus()
        self.table = pyatspi.findDescendant(self.frame, lambda a: a.getRole() == pyatspi.ROLE_TABLE)

    def _find_frame(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APP:
                for child in app:
                    if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                        return child
        return None

    def focus(self):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=False,
                       stderr=subprocess.DEVNULL)
        pump(0.3)

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "40"] + list(names), check=True)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    # The board, as the table tells it: rows of cell names, 空 for an empty cell.

    def size(self):
        t = self.table.queryTable()
        return t.nRows, t.nColumns

    def cell(self, row, col):
        return self.table.queryTable().getAccessibleAt(row, col)

    def board(self):
        rows, cols = self.size()
        t = self.table.queryTable()
        return [[t.getAccessibleAt(r, c).name for c in range(cols)] for r in range(rows)]

    def cursor(self):
        """The table's focused cell, (row, column)."""
        rows, cols = self.size()
        t = self.table.queryTable()
        for r in range(rows):
            for c in range(cols):
                if t.getAccessibleAt(r, c).getState().contains(pyatspi.STATE_FOCUSED):
                    return r, c
        return None

    def outside_board(self):
        """Every object of the window that is not the board or one of its cells."""
        found = []

        def walk(node):
            for child in node:
                if child is None or child == self.table:
                    continue
                found.append(child)
                walk(child)

        walk(self.frame)
        return found


def joinable(board, a, b):
    """Whether two cells join by at most three straight lines through empty cells, the ring
    around the board included (the game's own rule, written here from its description)."""
    rows, cols = len(board), len(board[0])

    def free(r, c):
        return r in (0, rows + 1) or c in (0, cols + 1) or board[r - 1][c - 1] == EMPTY

    start, goal = (a[0] + 1, a[1] + 1), (b[0] + 1, b[1] + 1)
    steps = ((0, 1), (1, 0), (0, -1), (-1, 0))
    queue = collections.deque((start, d, 1) for d in range(4))
    seen = set()
    while queue:
        (r, c), d, lines = queue.popleft()
        dr, dc = steps[d]
        r, c = r + dr, c + dc
        while 0 <= r <= rows + 1 and 0 <= c <= cols + 1:
            if (r, c) == goal:
                return True
            if not free(r, c):
                break
            if lines < 3:
                for turn in (1, 3):
                    nd = (d + turn) % 4
                    if ((r, c), nd) not in seen:
                        seen.add(((r, c), nd))
                        queue.append(((r, c), nd, lines + 1))
            r, c = r + dr, c + dc
    return False


def find_pair(board):
    cells = collections.defaultdict(list)
    for r, row in enumerate(board):
        for c, name in enumerate(row):
            if name != EMPTY:
                cells[name].append((r, c))
    for letter in sorted(cells):
        spots = cells[letter]
        for i, a in enumerate(spots):
            for b in spots[i + 1:]:
                if joinable(board, a, b):
                    return a, b
    return None


def find_refusal(board, a):
    """A card that cannot go with the one at a: another letter, or the same letter unjoined."""
    for r, row in enumerate(board):
        for c, name in enumerate(row):
            if name != EMPTY and (r, c) != a and (name != board[a[0]][a[1]] or not joinable(board, a, (r, c))):
                return r, c
    return None


def arrows(at, to, size):
    """Arrow keys from one cell to another the short way round: the cursor wraps at the edges."""
    keys = []
    for axis, (plus, minus) in enumerate((("Down", "Up"), ("Right", "Left"))):
        n = size[axis]
        forward = (to[axis] - at[axis]) % n
        keys += [plus] * forward if forward <= n - forward else [minus] * (n - forward)
    return keys


class Whole(str):
    """A sentence heard alone, as Orca says a cell's letter, not as part of a longer one."""


def heard_in(text, sentence):
    if isinstance(text, Whole):
        return sentence.rstrip(".") == text
    return text in sentence


class Play:
    """The steps of play, each with a span of time in which Orca's sentences are looked for."""

    def __init__(self, bus, checks):
        self.bus = bus
        self.checks = checks
        self.spans = []  # (point, what, start, end, expected texts, texts that must not come)

    def step(self, text):
        self.bus.note(text)
        return clock()

    def expect_speech(self, point, what, start, texts, absent=()):
        self.spans.append((point, what, start, clock(), list(texts), list(absent)))

    def judge_speech(self, sentences):
        for point, what, start, end, texts, absent in self.spans:
            heard = [s for t, s in sentences if start - 0.05 <= t <= end + 0.05]
            joined = " | ".join(heard)
            for text in texts:
                self.checks.check(point, f"Orca says {text!r} {what}", any(heard_in(text, s) for s in heard),
                                  f"heard: {joined or 'nothing'}")
            for text in absent:
                self.checks.check(point, f"Orca does not say {text!r} {what}",
                                  not any(heard_in(text, s) for s in heard), f"heard: {joined}")

    def move_to(self, game, target):
        at = game.cursor()
        keys = arrows(at, target, game.size())
        if not keys:
            return True
        mark = self.bus.mark()
        rows, cols = game.size()
        game.keys(*keys)
        index = target[0] * cols + target[1]
        return self.bus.wait(mark, "object:state-changed:focused", detail1=1, index=index) is not None


def orca_ready(orca, out):
    """Orca is up once its own application is on the bus and it has started listening."""
    def registered():
        desktop = pyatspi.Registry.getDesktop(0)
        return any(app is not None and app.name == "orca" for app in desktop)
    wait_for(registered, 15)
    pump(1.5)
    return orca.running()


def play_by_keys(args, bus, checks, play):
    game = Game(args.game, args.out, "game")
    try:
        checks.check("board", "the window holds the board as a table", game.table is not None)
        if game.table is None:
            return

        t = play.step("F2: an easy game")
        game.keys("F2")
        wait_for(lambda: game.size() == EASY, 5)
        checks.check("board", "an easy game's table is 7 rows of 12 cells", game.size() == EASY,
                     f"{game.size()}")

        # The first arrow only shows the cursor where it is; the table's focused cell says where.
        t = play.step("first arrow: the cursor shows")
        mark = bus.mark()
        game.keys("Right")
        shown = bus.wait(mark, "object:state-changed:focused", detail1=1, role=pyatspi.ROLE_TABLE_CELL)
        checks.check("board", "the first arrow focuses a cell", shown is not None)
        start_cell = game.cursor()
        letter = game.board()[start_cell[0]][start_cell[1]]
        pump(0.5)
        play.expect_speech("board", "for the cell under the cursor", t, [Whole(letter)])

        # One step with the arrows: Orca says the letter under the cursor.
        board = game.board()
        target = (start_cell[0], (start_cell[1] + 1) % EASY[1])
        t = play.step("Right: one step")
        play.move_to(game, target)
        pump(0.5)
        play.expect_speech("board", "for the next cell", t, [Whole(board[target[0]][target[1]])])

        # Pairs, found by reading the table, until a few have gone.
        for n in range(3):
            board = game.board()
            pair = find_pair(board)
            if not checks.check("play", f"the table shows a joinable pair (pair {n + 1})", pair is not None):
                break
            a, b = pair
            play.move_to(game, a)
            game.keys("space")
            pump(0.4)
            play.move_to(game, b)
            game.keys("space")
            gone = wait_for(lambda: game.board()[a[0]][a[1]] == EMPTY and game.board()[b[0]][b[1]] == EMPTY, 4)
            checks.check("removal", f"both cells of pair {n + 1} read 空 afterwards", gone)
            pump(0.3)

        # Pause and resume: the board's description says so on the bus.
        mark = bus.mark()
        game.keys("F9")
        paused = bus.wait(mark, "object:property-change:accessible-description", role=pyatspi.ROLE_TABLE)
        checks.check("time", "F9 sets the board's description to 已暂停",
                     paused is not None and paused.description == "已暂停")
        mark = bus.mark()
        game.keys("F9")
        resumed = bus.wait(mark, "object:property-change:accessible-description", role=pyatspi.ROLE_TABLE)
        checks.check("time", "F9 again clears the board's description",
                     resumed is not None and resumed.description == "")
        pump(0.3)
    finally:
        game.stop()


def play_out_the_time(args, bus, checks, play):
    """A game whose clocks run twenty times as fast: the bar runs down in fifteen seconds."""
    game = Game(args.game, args.out, "game-fast", wrap=("faketime", "-f", "+0 x20"))
    try:
        t = play.step("F2, then the time runs out")
        mark = bus.mark()
        game.keys("F2")
        alert = bus.wait(mark, "window:activate", timeout=40, role=pyatspi.ROLE_ALERT)
        checks.check("time", "the time-out box comes up as an alert", alert is not None)
        pump(1.0)
        play.expect_speech("time", "when the time is up", t, ["时间到了！"])
    finally:
        game.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    # The bus turns accessibility on for every application that asks.
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:true"], check=True, stdout=subprocess.DEVNULL)

    checks = Checks()
    orca = Orca(args.out)
    bus = Bus(os.path.join(args.out, "events.txt"))
    play = Play(bus, checks)
    try:
        if not checks.check("setup", "Orca starts", orca_ready(orca, args.out)):
            return 1
        play_by_keys(args, bus, checks, play)
        play_out_the_time(args, bus, checks, play)
    finally:
        pump(0.5)
        orca.stop()
    sentences = orca.sentences()
    with open(os.path.join(args.out, "heard.txt"), "w", encoding="utf-8") as f:
        for at, text in sentences:
            f.write(f"{at:.3f} {text}\n")
    play.judge_speech(sentences)

    failed = checks.failed()
    passed = len(checks.results) - len(failed)
    print(f"{passed} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
