#!/usr/bin/env bash
# Plays the game by ear: Orca and a listener on the accessibility bus, in a private X server
# and session bus, while tests/a11y/listen.py presses keys the way a player without sight would.
#
#   tests/a11y/run.sh GAME [OUT_DIR]
#
# OUT_DIR (a fresh temporary folder unless given) keeps Orca's log, the events heard on the bus
# and the game's output, for a look after a failure.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"

# The bindings live in Debian's own Python, whatever python3 comes first on the PATH.
python=/usr/bin/python3
missing=()
for tool in Xvfb dbus-run-session orca xdotool faketime espeak-ng /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
"$python" -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
  # scripts/install-deps.sh installs all of these; only a partial machine lacks them.
  echo "SKIPPED: the listening test needs ${missing[*]}" >&2
  exit 0
fi

# Everything Orca, the bus launcher and the game write goes below OUT_DIR.
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/config" XDG_DATA_HOME="$out/home/data" \
  XDG_CACHE_HOME="$out/home/cache" XDG_RUNTIME_DIR="$out/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# shellcheck source=../support/private_display.sh
. "$(dirname "$0")/../support/private_display.sh"
start_private_display "$out"

status=0
# The session's own daemons talk on stderr; the listener's report goes to stdout.
dbus-run-session -- sh -c '"$@" 2>&1' listen "$python" "$here/listen.py" --game "$game" --out "$out" \
  2>"$out/session.log" || status=$?
[ $status -eq 0 ] || echo "The listening test's files are in $out" >&2
exit $status
