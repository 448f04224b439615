#!/usr/bin/python3
"""Plays 字母Tessolin as a player without sight: keys only, the board read from the accessible
table, with Orca listening beside a client on the accessibility bus.

Run by tests/a11y/run.sh inside a private X server and session bus. Every check is taken from
what a player can get: the events on the bus and the sentences Orca would speak, which
`orca --debug-file` writes as SPEECH OUTPUT lines. In the first part Orca's log is read once Orca
has ended, and each sentence is matched to the step of play during which it was said. The other
parts (ear.py) play with Orca's defaults as a player who hears those sentences as they come and
decides from them alone: a record by ear, and a stage at the slowest pace.
"""

import argparse
import collections
import datetime
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

import ear  # noqa: E402
from ear import HINT, Ear, joined, keys, type_text  # noqa: E402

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


def end_process(process):
    """Asks a process to end, and makes it after ten seconds."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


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

    def __init__(self, out, name="orca", full_rows=False):
        """full_rows: Orca's own default, a vertical step in a table reads the whole row; without
        it the step says the cell alone, and Orca keeps up with keys pressed without a pause."""
        prefs = os.path.join(out, f"{name}-prefs")
        os.makedirs(prefs, exist_ok=True)
        profile = ["Default", "default"]
        general = {"speechServerFactory": "", "activeProfile": profile, "startingProfile": profile,
                   "enableSound": False}
        if not full_rows:
            general["readFullRowInGUITable"] = False
        settings = {
            # No speech server: Orca still logs each sentence, and nothing waits for a sound card.
            "general": general,
            "profiles": {"default": {"profile": profile, "pronunciations": {}, "keybindings": {}}},
            "pronunciations": {},
            "keybindings": {},
        }
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
            json.dump(settings, f)
        self.log_path = os.path.join(out, f"{name}.log")
        # Orca will not start while the same user runs another Orca anywhere, as another
        # test run may at this moment, each on a display and a bus of its own. It looks for
        # one with pgrep: here a pgrep that finds none.
        shims = os.path.join(out, "orca-bin")
        os.makedirs(shims, exist_ok=True)
        with open(os.path.join(shims, "pgrep"), "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(shims, "pgrep"), 0o755)
        # Orca in Chinese, as a player of the game runs it; its messages need no locale of the
        # system's, only its own translation.
        env = dict(os.environ, PATH=shims + os.pathsep + os.environ.get("PATH", ""), LANGUAGE="zh_CN")
        # Orca writes its log through a buffer: each sentence is written out as it is said, so
        # that a player can listen while playing.
        starter = os.path.join(out, "orca-live.py")
        with open(starter, "w", encoding="utf-8") as f:
            f.write("import runpy, sys\n"
                    "from orca import debug\n"
                    "said = debug.println\n"
                    "def println(level, text='', timestamp=False):\n"
                    "    said(level, text, timestamp)\n"
                    "    if debug.debugFile is not None and 'SPEECH OUTPUT' in str(text):\n"
                    "        debug.debugFile.flush()\n"
                    "debug.println = println\n"
                    "sys.argv = sys.argv[1:]\n"
                    "runpy.run_path(sys.argv[0], run_name='__main__')\n")
        self.process = subprocess.Popen([sys.executable, starter, shutil.which("orca"), "-u", prefs,
                                         "--debug-file", self.log_path],
                                        env=env, stdout=open(os.path.join(out, f"{name}.out"), "w"),
                                        stderr=subprocess.STDOUT)

    def running(self):
        return self.process.poll() is None

    def settle(self, quiet=1.2, longest=15.0):
        """Waits until Orca has caught up: its log stops growing for a while."""
        end = time.monotonic() + longest
        size, since = -1, time.monotonic()
        while time.monotonic() < end:
            now = os.path.getsize(self.log_path) if os.path.exists(self.log_path) else 0
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
            pump(0.1)

    def stop(self):
        """Ends Orca so that its log is written out whole."""
        if self.running():
            end_process(self.process)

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

    def __init__(self, exe, out, name, wrap=(), args=()):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        # A group of its own: faketime runs the game as its child, which must end with it.
        self.process = subprocess.Popen(list(wrap) + [exe] + list(args), env=env,
                                        stdout=open(os.path.join(out, f"{name}.out"), "w"),
                                        stderr=subprocess.STDOUT, start_new_session=True)
        self.frame = wait_for(self._find_frame, 20)
        if self.frame is None:
            raise RuntimeError("the game's window never reached the accessibility bus")
        window = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{APP}$"], capture_output=True,
            text=True).stdout.split(), 10)
        if not window:
            raise RuntimeError("the game's window never showed")
        self.window = window[0]
        self.at = None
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
        subprocess.run(["xdotool", "key", "--delay", "50"] + list(names), check=True)

    def stop(self):
        """Ends the game and whatever it was started through."""
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.process.pid, sig)
            except ProcessLookupError:
                return
            end = time.monotonic() + 10
            while time.monotonic() < end:
                self.process.poll()  # the group's leader, reaped once it has ended
                try:
                    os.killpg(self.process.pid, 0)
                except ProcessLookupError:
                    return
                time.sleep(0.1)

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
        """The table's focused cell, (row, column): where the last move took it, or else as
        the table's cells tell."""
        if self.at is not None:
            return self.at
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
    """The steps of play, and what Orca must say for each of them.

    Orca speaks a little behind the game, and further behind when it has much to say, so a
    sentence is not looked for in its step's time alone: the sentences expected must come
    in the order of the steps, each after its step began and within LAG seconds of it.
    """

    LAG = 30.0

    def __init__(self, bus, checks, orca):
        self.bus = bus
        self.checks = checks
        self.orca = orca
        self.expected = []  # (point, what, step start, texts)

    def step(self, text):
        self.bus.note(text)
        return clock()

    def expect_speech(self, point, what, start, texts):
        self.expected.append((point, what, start, list(texts)))

    def judge_speech(self, sentences):
        at = 0  # the sentences before this one answered earlier steps
        for point, what, start, texts in self.expected:
            window = [(i, s) for i, (t, s) in enumerate(sentences) if i >= at and start - 0.05 <= t <= start + self.LAG]
            last = at
            for text in texts:
                found = next((i for i, s in window if heard_in(text, s)), None)
                heard = " | ".join(s for _, s in window[:12])
                self.checks.check(point, f"Orca says {text!r} {what}", found is not None,
                                  f"heard from then on: {heard or 'nothing'}")
                if found is not None:
                    last = max(last, found)
            at = last

    def move_to(self, game, target):
        at = game.cursor()
        keys = arrows(at, target, game.size())
        if not keys:
            return True
        mark = self.bus.mark()
        rows, cols = game.size()
        game.keys(*keys)
        index = target[0] * cols + target[1]
        arrived = self.bus.wait(mark, "object:state-changed:focused", detail1=1, index=index) is not None
        game.at = target if arrived else None
        return arrived


def orca_ready(orca, out):
    """Orca is up once its own application is on the bus and it has started listening."""
    def registered():
        desktop = pyatspi.Registry.getDesktop(0)
        return any(app is not None and app.name == "orca" for app in desktop)
    wait_for(registered, 15)
    pump(1.5)
    return orca.running()


NOTICE = "object:state-changed:showing"


def said(bus, mark, start, timeout=3.0):
    """The first sentence the game's notification says after mark that begins with start."""
    found = wait_for(lambda: [e for e in bus.since(mark, NOTICE, role=pyatspi.ROLE_NOTIFICATION)
                              if e.name.startswith(start)], timeout)
    return found[0].name if found else None


def index_of(cell, cols):
    return cell[0] * cols + cell[1]


def select(game, bus, checks, play, cell, what):
    """Moves to a card and selects it: its selected state changes and Orca names it."""
    rows, cols = game.size()
    letter = game.board()[cell[0]][cell[1]]
    t = play.step(f"select {letter} at {cell}")
    play.move_to(game, cell)
    mark = bus.mark()
    # Return: Orca says a cell's selected state only after Space, so the game says it here.
    game.keys("Return")
    event = bus.wait(mark, "object:state-changed:selected", detail1=1, index=index_of(cell, cols))
    checks.check("selection", f"{what}: the cell's selected state turns on with its event", event is not None)
    said(bus, mark, f"{letter} 已选中")
    play.expect_speech("selection", f"as {what}", t, [f"{letter} 已选中"])
    return letter


def play_pair(game, bus, checks, play, pair, n):
    """Both cards of a joinable pair by keys; the removal is heard with its letter and the
    cards left, and the two cells read 空 with their name changes."""
    rows, cols = game.size()
    before = sum(name != EMPTY for row in game.board() for name in row)
    a, b = pair
    letter = select(game, bus, checks, play, a, f"pair {n}'s first card")
    t = play.step(f"pair {n}: {letter} at {b}")
    play.move_to(game, b)
    mark = bus.mark()
    game.keys("space")
    sentence = said(bus, mark, "消除")
    expected = f"消除 {letter}"
    checks.check("removal", f"pair {n} is told as {expected!r}", sentence == expected, f"{sentence}")
    for cell in (a, b):
        checks.check("removal", f"pair {n}: cell {cell} changes its name on the bus",
                     bus.since(mark, "object:property-change:accessible-name", index=index_of(cell, cols)))
    play.expect_speech("removal", f"for pair {n}", t, [expected])
    return mark, t


def answer_boxes(game, bus, mark):
    """Yes to the dead-board prompt, should one come; returns whether one came."""
    box = bus.since(mark, "window:activate", role=pyatspi.ROLE_ALERT) + \
        bus.since(mark, "window:activate", role=pyatspi.ROLE_DIALOG)
    if not box:
        return False
    game.keys("Return")
    bus.wait(mark, "window:activate", role=pyatspi.ROLE_FRAME, timeout=3)
    game.focus()
    return True


def play_by_keys(args, bus, checks, play):
    game = Game(args.game, args.out, "game")
    try:
        checks.check("board", "the window holds the board as a table", game.table is not None)
        if game.table is None:
            return

        # 1. The stage and the score, outside the board, each as its label reads.
        t = play.step("F2: an easy game")
        mark = bus.mark()
        game.keys("F2")
        wait_for(lambda: game.size() == EASY, 5)
        checks.check("board", "an easy game's table is 7 rows of 12 cells", game.size() == EASY, f"{game.size()}")
        said(bus, mark, STAGE1)
        # The announcer holds what was said last, not what holds now: it is no status here.
        outside = [o for o in game.outside_board()
                   if o.getRole() not in (pyatspi.ROLE_NOTIFICATION, pyatspi.ROLE_STATUS_BAR)]
        names = [f"{o.name} {o.description}" for o in outside]
        checks.check("status", "an object outside the board holds the stage caption",
                     any(STAGE1 in n for n in names), f"{names}")
        checks.check("status", "an object outside the board holds the score", any("得分 0" in n for n in names),
                     f"{names}")
        checks.check("status", "the stage's label tells its new name on the bus",
                     bus.since(mark, "object:property-change:accessible-name", role=pyatspi.ROLE_LABEL,
                               name=STAGE1))
        pump(0.3)
        play.expect_speech("status", "as the game starts", t, [STAGE1])

        # 7. The status on demand.
        t = play.step("F5: the status")
        mark = bus.mark()
        game.keys("F5")
        said(bus, mark, STAGE1)
        pump(0.3)
        play.expect_speech("on demand", "for F5", t, [f"{STAGE1}，得分 0，时间条 ", "%，剩余 84 张"])
        # The first arrow only shows the cursor where it is; the table's focused cell says where.
        t = play.step("first arrow: the cursor shows")
        mark = bus.mark()
        game.keys("Right")
        shown = bus.wait(mark, "object:state-changed:focused", detail1=1, role=pyatspi.ROLE_TABLE_CELL)
        checks.check("board", "the first arrow focuses a cell", shown is not None)
        start_cell = game.at = game.cursor()
        letter = game.board()[start_cell[0]][start_cell[1]]
        pump(0.5)
        play.expect_speech("board", "for the cell under the cursor", t, [Whole(letter)])

        # 4. A refused pair, then a selection taken back.
        board = game.board()
        pair = find_pair(board)
        if not checks.check("play", "the table shows a joinable pair", pair is not None):
            return
        rows, cols = game.size()
        first = pair[0]
        other = find_refusal(board, first)
        letter = select(game, bus, checks, play, first, "a card to refuse")
        t = play.step(f"refused by {other}")
        play.move_to(game, other)
        mark = bus.mark()
        game.keys("space")
        dropped = bus.wait(mark, "object:state-changed:selected", detail1=0, index=index_of(first, cols))
        checks.check("refusal", "the first card's selected state turns off with its event", dropped is not None)
        said(bus, mark, "不能连接")
        pump(0.3)
        play.expect_speech("refusal", "for a pair that does not join", t, ["不能连接", f"{letter} 取消选中"])

        letter = select(game, bus, checks, play, first, "a card to take back")
        t = play.step("taken back")
        mark = bus.mark()
        game.keys("Return")
        dropped = bus.wait(mark, "object:state-changed:selected", detail1=0, index=index_of(first, cols))
        checks.check("refusal", "a card taken back turns its selected state off", dropped is not None)
        said(bus, mark, f"{letter} 取消选中")
        pump(0.3)
        play.expect_speech("refusal", "for a card taken back", t, [f"{letter} 取消选中"])

        # 5. The hint marks two cells, and a second F7 takes the marks off.
        t = play.step("F7: a hint")
        mark = bus.mark()
        game.keys("F7")
        sentence = said(bus, mark, "提示")
        marked = [e.index for e in bus.since(mark, "object:property-change:accessible-description",
                                             role=pyatspi.ROLE_TABLE_CELL)]
        checks.check("hint", "the two hinted cells tell their new description", len(set(marked)) == 2, f"{marked}")
        hinted = [(i // cols, i % cols) for i in sorted(set(marked))]
        descriptions = [game.cell(*c).description for c in hinted]
        checks.check("hint", "the hinted cells' description is 提示", descriptions == ["提示", "提示"], f"{descriptions}")
        if len(hinted) == 2:
            board = game.board()
            letters = {board[r][c] for r, c in hinted}
            checks.check("hint", "the hinted cells hold a joinable pair",
                         len(letters) == 1 and joinable(board, *hinted), f"{letters}")
        checks.check("hint", "the hint is told with its cards", sentence is not None and re.search(r"：\d+列\d+行，\d+列\d+行$", sentence),
                     f"{sentence}")
        pump(0.3)
        play.expect_speech("hint", "for the hint", t, ["提示 "])
        t = play.step("F7 again: the hint's marks off")
        mark = bus.mark()
        game.keys("F7")
        said(bus, mark, "提示已取消")
        off = bus.since(mark, "object:property-change:accessible-description", role=pyatspi.ROLE_TABLE_CELL)
        checks.check("hint", "taking the marks off tells both cells' change", len({e.index for e in off}) == 2)
        descriptions = [game.cell(*c).description for c in hinted]
        checks.check("hint", "the cells' description is empty again", descriptions == ["", ""], f"{descriptions}")
        pump(0.3)
        play.expect_speech("hint", "for the hint taken off", t, ["提示已取消"])

        # 3. The automatic removal is told as the player's is.
        before = sum(name != EMPTY for row in game.board() for name in row)
        t = play.step("F6: a pair removed for the player")
        mark = bus.mark()
        game.keys("F6")
        sentence = said(bus, mark, "消除")
        checks.check("removal", "F6 is told with the letter",
                     sentence is not None and re.fullmatch(r"消除 [a-z]", sentence), f"{sentence}")
        pump(0.3)
        play.expect_speech("removal", "for F6", t, [sentence or "消除"])

        # 6. Pause and resume: heard, and the board's description says so on the bus.
        pause_and_resume = (
            # step, the board's description after it, what is said, what the check pins
            ("F9: pause", "已暂停", "已暂停", "sets the board's description to 已暂停"),
            ("F9: resume", "", "继续游戏", "again clears the board's description"),
        )
        for step, description, spoken, what in pause_and_resume:
            t = play.step(step)
            mark = bus.mark()
            game.keys("F9")
            changed = bus.wait(mark, "object:property-change:accessible-description", role=pyatspi.ROLE_TABLE)
            checks.check("time", f"F9 {what}", changed is not None and changed.description == description)
            said(bus, mark, spoken)
            pump(0.3)
            play.expect_speech("time", f"for the {step[4:]}", t, [spoken])

        # The rest of the stage, pair by pair, read from the table.
        stage_cleared = False
        for n in range(1, 60):
            board = game.board()
            if all(name == EMPTY for row in board for name in row):
                break
            pair = find_pair(board)
            if pair is None:
                game.keys("F8")  # a board without a move: shuffle it, as a player would
                pump(0.8)
                continue
            mark, last_pair = play_pair(game, bus, checks, play, pair, n)
            if n == 1:
                score = [o for o in game.outside_board() if o.name.startswith("得分")]
                checks.check("status", "the score reads 得分 50 after the first pair",
                             [o.name for o in score] == ["得分 50"], f"{[o.name for o in score]}")
                checks.check("status", "the score's label tells its new name on the bus",
                             bus.since(mark, "object:property-change:accessible-name", name="得分 50"))
                # An emptied cell reads 空 when the cursor comes back to it.
                t = play.step("back onto an emptied cell")
                play.move_to(game, pair[0])
                pump(0.4)
                play.expect_speech("removal", "for an emptied cell under the cursor", t, [Whole(EMPTY)])
            pump(0.3)
            if bus.since(mark, "window:activate", role=pyatspi.ROLE_ALERT) and \
                    all(name == EMPTY for row in game.board() for name in row):
                stage_cleared = True
                break
            answer_boxes(game, bus, mark)

        # The last pair brings the stage message; after it the next stage is told.
        if not stage_cleared:
            stage_cleared = wait_for(lambda: bus.since(mark, "window:activate", role=pyatspi.ROLE_ALERT), 3)
        checks.check("play", "the stage is played out by keys alone", stage_cleared)
        if stage_cleared:
            pump(0.5)
            play.expect_speech("play", "when the stage is cleared", last_pair, ["恭喜你，过关了！"])
            t = play.step("the stage message closed")
            mark = bus.mark()
            game.keys("Return")
            sentence = said(bus, mark, "第2关")
            checks.check("status", "the next stage is told", sentence == "第2关：从上到下", f"{sentence}")
            checks.check("status", "the stage's label tells the next stage on the bus",
                         bus.since(mark, "object:property-change:accessible-name", name="第2关：从上到下"))
            pump(0.4)
            play.expect_speech("status", "for the next stage", t, ["第2关：从上到下"])
            game.focus()

        check_hall_of_fame(game, bus, checks)
        check_time_bar(game, checks)
    finally:
        play.orca.settle()  # Orca says the last of it before the game goes
        game.stop()


def check_time_bar(game, checks):
    """8. The time bar: a progress bar that offers nothing a listener could do to it."""
    bar = pyatspi.findDescendant(game.frame, lambda a: a.getRole() == pyatspi.ROLE_PROGRESS_BAR)
    if not checks.check("hall of fame", "the time bar is a progress bar", bar is not None):
        return
    try:
        actions = [bar.queryAction().getName(i) for i in range(bar.queryAction().nActions)]
    except NotImplementedError:
        actions = []
    checks.check("hall of fame", "the time bar offers no action", actions == [], f"{actions}")
    checks.check("hall of fame", "the time bar tells its value in per cent",
                 re.fullmatch(r"\d+%", bar.description or ""), f"{bar.description!r}")


def check_hall_of_fame(game, bus, checks):
    """8. The hall of fame, opened from the menu by keys, reads each level with its record."""
    mark = bus.mark()
    game.keys("alt+g")
    for _ in range(8):
        item = wait_for(lambda: [e for e in bus.since(mark, "object:state-changed:focused", detail1=1)
                                 if e.role == pyatspi.ROLE_MENU_ITEM], 2)
        if item and item[-1].name == "Tessolin英雄榜":
            break
        mark = bus.mark()
        game.keys("Down")
    mark = bus.mark()
    game.keys("Return")
    opened = bus.wait(mark, "window:activate", timeout=4, name="Tessolin英雄榜")
    if not checks.check("hall of fame", "the hall of fame opens from the menu by keys", opened is not None):
        return
    desktop = pyatspi.Registry.getDesktop(0)
    dialog = None
    for app in desktop:
        if app is not None and app.name == APP:
            dialog = pyatspi.findDescendant(app, lambda a: a.name == "Tessolin英雄榜" and
                                            a.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME))
    if not checks.check("hall of fame", "the hall of fame is on the bus", dialog is not None):
        return
    read = [child.name for child in dialog]
    levels = [i for i, name in enumerate(read) if name.endswith("级：")]
    rows_ok = len(levels) == 3 and all(
        i + 2 < len(read) and read[i + 1].endswith(" 分") for i in levels) and levels == [0, 3, 6]
    checks.check("hall of fame", "it reads row by row: each level, its score, its holder", rows_ok, f"{read}")
    game.keys("Tab", "space")  # 确定 closes it


def play_out_the_time(args, bus, checks, play):
    """A game whose clocks run twenty times as fast: the bar runs down in fifteen seconds."""
    game = Game(args.game, args.out, "game-fast", wrap=("faketime", "-f", "+0 x20"))
    try:
        t = play.step("F2, then the time runs out")
        mark = bus.mark()
        game.keys("F2")
        alert = bus.wait(mark, "window:activate", timeout=40, role=pyatspi.ROLE_ALERT)
        checks.check("time", "the time-out box comes up as an alert", alert is not None)
        notices = [e.name for e in bus.since(mark, NOTICE, role=pyatspi.ROLE_NOTIFICATION)]
        for warning in ("时间已过半", "时间快到了"):
            checks.check("time", f"{warning!r} is told once as the bar turns", notices.count(warning) == 1,
                         f"{notices}")
        pump(1.0)
        play.expect_speech("time", "as the time runs down", t, ["时间已过半", "时间快到了", "时间到了！"])
    finally:
        play.orca.settle()  # Orca says the last of it before the game goes
        game.stop()


SLOWEST = 4
BURST = 10


def tiles_on(game):
    return sum(name != "空" for row in game.board() for name in row)


def own_copy(exe, out, name):
    """The game in a folder of its own, where it keeps its records beside itself."""
    folder = os.path.join(out, name)
    os.makedirs(folder, exist_ok=True)
    copy = os.path.join(folder, "tessolin")
    shutil.copy2(exe, copy)
    return copy


def play_by_ear(args, bus, checks, orca):
    """An easy stage at the slowest pace, every key chosen from what Orca said and pressed once
    the sentences before it have ended; the board found through the hint (F7) and its key (H)."""
    game = Game(own_copy(args.game, args.out, "by-ear"), args.out, "game-by-ear", args=(f"--pace={SLOWEST}",))
    listener = Ear(orca.log_path, bus.note)
    try:
        listener.drain()  # the window and the empty table as the game comes up
        started = time.monotonic()

        def step(what, *names, **listen):
            bus.note(what)
            keys(*names)
            said = listener.listen(**listen)
            return said, joined(said)

        said, text = step("F2 at the slowest pace", "F2")
        checks.check("pace", f"a game at the slowest pace says so as it starts", f"第1关：不变化，{SLOWEST}倍慢速" in text,
                     text)
        said, text = step("K: the keys", "k")
        checks.check("keys", "K says the keys, the arrows and Space among them",
                     "方向键移动" in text and "空格" in text and "F5 状态" in text, text)
        said, text = step("W: where the cursor is", "w")
        checks.check("where", "W says the cursor's column, row and card", re.search(r"1列1行 ([a-z]|空)", text), text)
        said, text = step("Left at the first column", "Left")
        checks.check("where", "the cursor coming round the edge is cued", "绕回" in text, text)
        wrapped = next((s for s in said if s.startswith("绕回")), "")
        said, text = step("R: again", "r")
        checks.check("heard again", "R says the last sentence again", wrapped and wrapped in text, text)
        said, text = step("F5: the status", "F5")
        checks.check("status", "F5 says the bar as it shows, the pace and the cursor's place",
                     "时间条 " in text and f"{SLOWEST}倍慢速" in text and "光标 12列1行" in text, text)
        said, text = step("F8: a shuffle", "F8")
        checks.check("shuffle", "F8 is heard", "已洗牌" in text, text)

        # Ten F6 presses 30 ms apart: every removal is heard. The deal may run out of pairs
        # part-way; the presses after that land on the no-pair box, so the board, not the
        # count of presses, says how many removals there were.
        bus.note("a burst of F6")
        before = tiles_on(game)
        keys(*["F6"] * BURST, delay=30)
        said = listener.listen(quiet=1.5)
        made = (before - tiles_on(game)) // 2
        removals = [s for s in said if re.fullmatch(r"消除 [a-z]", s.rstrip("."))]
        ran_out = "没有可提示的方块" in joined(said)
        checks.check("burst", f"every removal of a {BURST}-press F6 burst is heard",
                     len(removals) == made and (made == BURST or ran_out),
                     f"{len(removals)} heard, {made} made: {joined(said)}")
        if ran_out:
            said, text = step("the no-pair box closed", "Return")
            game.focus()
            text += joined(listener.listen(quiet=1.5))
            checks.check("shuffle", "the shuffle after the burst's no-pair box is heard", "已洗牌" in text, text)

        if os.environ.get("TESSOLIN_A11Y_PARTS") == "burst":
            return
        pairs, selected, cleared, dead_boards = len(removals), 0, False, 0
        for _ in range(80):
            said, text = step("F7: a hint", "F7")
            hint = HINT.search(text)
            if hint is None:
                if "没有可提示的方块" in text:
                    said, text = step("the no-hint box closed", "Return")
                    game.focus()
                    said, text = step("F8 on a board without a move", "F8")
                    checks.check("shuffle", "F8 on a board without a move is heard", "已洗牌" in text, text)
                    continue
                checks.check("play", "every F7 gives a hint or says there is none", False, text)
                break
            letter = hint.group(1)
            step("H: to the hint's first card", "h")
            said, text = step("Space: select it", "space")
            selected += "已选中" in text
            step("H: to the other card", "h")
            said, text = step("Space: the pair", "space")
            if not checks.check("play", f"pair {pairs + 1} ({letter}) goes and is heard", f"消除 {letter}" in text, text):
                break
            pairs += 1
            if "是否洗牌" in text:
                dead_boards += 1
                said, text = step("Yes to the dead-board prompt", "Return")
                checks.check("shuffle", "Yes at the dead-board prompt is heard as a shuffle", "已洗牌" in text, text)
                # With no window manager here, nothing gives the window the focus back once the
                # box is gone, and Orca tells nothing of a window that is not active.
                game.focus()
                listener.drain()
            if "过关" in text:
                said, text = step("the stage message closed", "Return")
                checks.check("play", "the next stage is heard", "第2关：从上到下" in text, text)
                cleared = True
                break
            if "时间到了" in text:
                break
        minutes = (time.monotonic() - started) / 60
        checks.check("pace", f"an easy stage is cleared by ear at the slowest pace ({pairs} pairs, "
                             f"{minutes:.1f} min)", cleared, f"{pairs} pairs")
        checks.check("selection", "Orca says 已选中 for each card selected by Space, and only Orca",
                     selected >= pairs - len(removals), f"{selected} of {pairs - len(removals)}")
        print(f"note [shuffle] dead-board prompts met by chance this run: {dead_boards}", flush=True)
    finally:
        orca.settle()
        game.stop()


def record_by_ear(args, bus, checks, orca):
    """A game on a clock ten times as fast: one pair by hand, the warnings and the time-out
    with the score, a record through the name box with a character the file cannot hold, and
    the hall of fame read, reset and closed, all by ear."""
    game = Game(own_copy(args.game, args.out, "record"), args.out, "game-record", wrap=("faketime", "-f", "+0 x10"))
    listener = Ear(orca.log_path, bus.note)
    try:
        listener.drain()
        heard = []

        def step(what, *names, **listen):
            bus.note(what)
            keys(*names)
            said = listener.listen(**listen)
            heard.extend(said)
            return said, joined(said)

        # Quick keys here, each after Orca's first words: the bar runs out in thirty seconds.
        quick = {"quiet": 0.3, "to_end": False}
        step("F2", "F2", **quick)
        said, text = step("F7", "F7", **quick)
        if checks.check("record", "a hint for the one pair", HINT.search(text), text):
            letter = HINT.search(text).group(1)
            step("H", "h", **quick)
            step("Space", "space", **quick)
            step("H", "h", **quick)
            said, text = step("Space", "space", **quick)
            checks.check("record", "the pair goes", f"消除 {letter}" in text, text)
        bus.note("the time runs out")
        deadline = time.monotonic() + 40
        while time.monotonic() < deadline and not any("时间到了，得分" in s for s in heard):
            heard.extend(listener.listen(first=1.0, quiet=0.3))
        text = joined(heard)
        for warning in ("时间已过半", "时间快到了"):
            checks.check("time", f"{warning} is heard as the bar turns", warning in text, text)
        checks.check("time", "the time-out says the final score", "时间到了，得分 50" in text, text)
        said, text = step("the time-out box closed", "Return")
        checks.check("record", "the name box comes up by ear", "已破简单级纪录" in text or "破纪录" in text, text)
        bus.note("a name with a character the record file cannot hold")
        type_text("张三😀")
        said = listener.listen()
        heard.extend(said)
        checks.check("name box", "a dropped character is heard", "该字无法保存" in joined(said), joined(said))
        said, text = step("OK", "Return")
        checks.check("hall of fame", "the hall of fame's rows are heard as it comes up",
                     "简单级 50 分 张三" in text and "普通级 0 分 佚名" in text and "困难级 0 分 佚名" in text, text)
        said, text = step("Space on 重新计分", "space")
        checks.check("hall of fame", "a reset is heard", "纪录已清除" in text, text)
        said, text = step("Escape", "Escape")
        checks.check("hall of fame", "Escape says how the dialog closes", "按确定关闭" in text, text)
        step("Tab, Space: 确定", "Tab", "space")
    finally:
        orca.settle()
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

    # All by default; a part of them while working on one (TESSOLIN_A11Y_PARTS=by-ear,record).
    parts = os.environ.get("TESSOLIN_A11Y_PARTS", "keys,by-ear,record").split(",")
    checks = Checks()
    bus = Bus(os.path.join(args.out, "events.txt"))
    if "keys" in parts:
        # Keys pressed without waiting for Orca: it says each cell alone to keep up with them.
        orca = Orca(args.out)
        play = Play(bus, checks, orca)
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
    if "burst" in parts:
        parts.append("by-ear")
    if "by-ear" in parts or "record" in parts:
        # A player who waits for each sentence, with Orca as it comes: whole rows read.
        orca = Orca(args.out, name="orca-by-ear", full_rows=True)
        try:
            if not checks.check("setup", "Orca starts with its defaults", orca_ready(orca, args.out)):
                return 1
            if "record" in parts:
                record_by_ear(args, bus, checks, orca)
            if "by-ear" in parts:
                play_by_ear(args, bus, checks, orca)
        finally:
            pump(0.5)
            orca.stop()

    failed = checks.failed()
    passed = len(checks.results) - len(failed)
    print(f"{passed} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
