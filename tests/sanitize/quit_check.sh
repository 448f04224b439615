#!/usr/bin/env bash
# Plays a little of the sanitizer build on a desktop as a player would, on a display and a
# session bus of its own, and quits it from the menu: the game must end with status 0, so that
# no leak or error was reported on the way out.
#
#   tests/sanitize/quit_check.sh GAME [OUT_DIR]
#
# The sanitizer options (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) come from the caller.
set -euo pipefail
game=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"

missing=()
for tool in Xvfb dbus-run-session xdotool; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [ ${#missing[@]} -gt 0 ]; then
  # scripts/install-deps.sh installs all of these; only a partial machine lacks them.
  echo "SKIPPED: the quit check needs ${missing[*]}" >&2
  exit 0
fi

export HOME="$out/home" XDG_CONFIG_HOME="$out/home/config" XDG_RUNTIME_DIR="$out/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR

# shellcheck source=../support/private_display.sh
. "$(dirname "$0")/../support/private_display.sh"
start_private_display "$out"

# A game started, a card selected, a hint, the help box, then 游戏 > 退出 from the keyboard.
status=0
dbus-run-session -- sh -c '
  "$1" >"$2/game.out" 2>&1 &
  game=$!
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "^字母Tessolin\$" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.05
  done
  if [ -z "$window" ]; then kill $game; wait $game; exit 3; fi
  sleep 0.5
  xdotool windowfocus --sync "$window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool key F2 && sleep 0.5
  xdotool mousemove $((X + 140)) $((Y + 198)) click 1 && sleep 0.3
  xdotool key F7 && sleep 0.3
  xdotool key F1 && sleep 0.5 && xdotool key Return && sleep 0.3
  xdotool windowfocus --sync "$window"
  xdotool key alt+g && sleep 0.3 && xdotool key x
  for _ in $(seq 200); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
  if kill -0 $game 2>/dev/null; then kill $game; wait $game; exit 4; fi
  wait $game
' quit "$game" "$out" 2>"$out/session.log" || status=$?

case $status in
  0) echo "ok   the game quit cleanly" ;;
  3) echo "FAILED: the game's window never showed (see $out/game.out)" >&2 ;;
  4) echo "FAILED: the game did not quit from its menu (see $out/game.out)" >&2 ;;
  *) echo "FAILED: the game ended with status $status on quitting (see $out/game.out)" >&2 ;;
esac
[ $status -eq 0 ] || tail -n 40 "$out/game.out" >&2
exit $status
