"""A player who decides from what Orca says alone, and lets each sentence end before the next key.

Orca here has no speech server: it writes each sentence to its log as a SPEECH OUTPUT line, which
its starter writes out at once. The player reads those lines as they come and takes a sentence to
last as long as espeak-ng, Debian's voice behind Orca, speaks it at Orca's default rate; sentences
said together are heard one after the other. Nothing else of the game is read: not the bus, not
the window.
"""

import os
import re
import subprocess
import tempfile
import time
import wave

# Orca's default rate, 50 of 100, is speech-dispatcher's rate 0: espeak-ng's 170 words a minute.
RATE = "170"
VOICE = "cmn"

LINE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\S+?)? ?(?:\{.*\})?\s*$")


class Voice:
    """How long espeak-ng takes to say a sentence, each sentence measured once."""

    def __init__(self):
        self.known = {}
        self.scratch = tempfile.mkdtemp(prefix="ear-")

    def seconds(self, text):
        text = text.strip()
        if not text:
            return 0.0
        if text not in self.known:
            path = os.path.join(self.scratch, "said.wav")
            subprocess.run(["espeak-ng", "-v", VOICE, "-s", RATE, "-w", path, text], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with wave.open(path) as w:
                self.known[text] = w.getnframes() / w.getframerate()
        return self.known[text]


def day_seconds():
    t = time.localtime()
    return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec + (time.time() % 1)


class Ear:
    """Orca's sentences as they are said, and the waiting for them to end."""

    def __init__(self, log_path, note):
        self.log_path = log_path
        self.note = note  # writes a line into the test's own log of what happened
        self.voice = Voice()
        self.offset = 0
        self.partial = ""
        self.heard = []  # (seconds into the day, sentence), all of them
        self.spoken_until = 0.0  # when the last sentence heard ends

    def _read(self):
        if not os.path.exists(self.log_path):
            return []
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            chunk = f.read()
            self.offset = f.tell()
        text = self.partial + chunk
        lines = text.split("\n")
        self.partial = lines.pop()
        new = []
        for line in lines:
            m = LINE.match(line)
            if m:
                h, mi, s, said = m.groups()
                at = int(h) * 3600 + int(mi) * 60 + float(s)
                new.append((at, said))
                # Sentences said together are heard in turn, each to its end.
                self.spoken_until = max(self.spoken_until, at) + self.voice.seconds(said)
                self.note(f"heard {said!r} ({self.voice.seconds(said):.2f} s)")
        self.heard += new
        return new

    def listen(self, first=4.0, quiet=0.6, longest=60.0, to_end=True):
        """Every sentence said from now until Orca has fallen silent and the last one has ended:
        nothing new for `quiet` seconds after the end (without to_end, after the last line of the
        log, for a player in a hurry). Gives up waiting for the first after `first` seconds."""
        start = time.monotonic()
        said = []
        last = start
        while True:
            new = self._read()
            if new:
                said += [text for _, text in new]
                last = time.monotonic()
            now = time.monotonic()
            if not said and now - start >= first:
                return said
            if said and (not to_end or day_seconds() >= self.spoken_until) and now - last >= quiet:
                return said
            if now - start >= longest:
                return said
            time.sleep(0.05)

    def drain(self):
        """Forgets what was said so far, after it has ended."""
        return self.listen(first=0.5)


def keys(*names, delay=100):
    subprocess.run(["xdotool", "key", "--delay", str(delay)] + list(names), check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "150", text], check=True)


HINT = re.compile(r"提示 ([a-z])：(\d+)列(\d+)行，(\d+)列(\d+)行")


def joined(said):
    return " | ".join(said)
