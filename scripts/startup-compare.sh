#!/usr/bin/env bash
# Compares the game's start with a bare Qt window that has the same menu captions: both are
# started in turn under one Xvfb, ROUNDS times each (default 15), and the medians of the time
# until the window is shown and drawn and of the resident memory at that moment are reported
# with their ratio; then the sizes of the game's window icon once it has settled, which it
# takes in full only after its first frame.
#
#   scripts/startup-compare.sh [--no-record-file] [ROUNDS] [GAME_EXECUTABLE]
#
# Without GAME_EXECUTABLE the game is built in Release into build-startup/ and started with a
# record file of three records beside it, as a player's copy has after some games, or with
# none, as at the first start, given --no-record-file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
records=yes
if [ "${1:-}" = --no-record-file ]; then
  records=no
  shift
fi
rounds=${1:-15}
game=${2:-}
out=$root/build-startup

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xprop >/dev/null || need+=(x11-utils)
command -v xdotool >/dev/null || need+=(xdotool)
pkg-config --exists xcb-damage 2>/dev/null || need+=(libxcb-damage0-dev)
if [ ${#need[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Installing: ${need[*]}"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

cmake -S "$root/bench/startup" -B "$out/programs" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/programs" >/dev/null
if [ -z "$game" ]; then
  cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$out/game" --target tessolin >/dev/null
  game=$out/game/ui/tessolin
  if [ "$records" = yes ]; then
    printf '[easy]\nname=%s\nscore=2100\n[normal]\nname=%s\nscore=1350\n[hard]\nname=%s\nscore=980\n' \
      "$(printf '\xd5\xc5\xc8\xfd')" "$(printf '\xc0\xee\xcb\xc4')" "$(printf '\xcd\xf5\xce\xe5')" \
      >"$(dirname "$game")/score.ini"
  else
    rm -f "$(dirname "$game")/score.ini"
  fi
elif [ "$records" = no ] && [ -e "$(dirname "$game")/score.ini" ]; then
  echo "There is a record file beside $game; move it away to start without one." >&2
  exit 2
fi
bare=$out/programs/bare_window
watch=$out/programs/start_watch

# shellcheck source=tests/support/private_display.sh
. "$root/tests/support/private_display.sh"
start_private_display "$out"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for _ in $(seq 200); do "$watch" --probe && break; sleep 0.05; done

# One start of each first, so both find the font and library caches warm.
"$watch" "$bare" >/dev/null
"$watch" "$game" >/dev/null
: >"$out/bare.txt"
: >"$out/game.txt"
for i in $(seq "$rounds"); do
  # The order alternates, so a drift of the machine falls on both alike.
  if [ $((i % 2)) -eq 1 ]; then
    "$watch" "$bare" >>"$out/bare.txt"
    "$watch" "$game" >>"$out/game.txt"
  else
    "$watch" "$game" >>"$out/game.txt"
    "$watch" "$bare" >>"$out/bare.txt"
  fi
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
bare_ms=$(cut -d' ' -f1 "$out/bare.txt" | median)
game_ms=$(cut -d' ' -f1 "$out/game.txt" | median)
bare_kb=$(cut -d' ' -f2 "$out/bare.txt" | median)
game_kb=$(cut -d' ' -f2 "$out/game.txt" | median)
awk -v bm="$bare_ms" -v gm="$game_ms" -v bk="$bare_kb" -v gk="$game_kb" -v n="$rounds" 'BEGIN {
  printf "medians of %d starts each     shown (ms)   memory (MB)\n", n
  printf "bare window                  %10.1f   %11.1f\n", bm, bk / 1024
  printf "game                         %10.1f   %11.1f\n", gm, gk / 1024
  printf "game / bare                  %10.2f   %11.2f\n", gm / bm, gk / bk
}'

# The icon the game's window shows a second after its start, at every size it hands over.
"$game" >/dev/null 2>&1 &
shown=$!
icons=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^字母Tessolin$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.05
done
if [ -n "${window:-}" ]; then
  sleep 1
  icons=$(xprop -id "$window" -len 100000000 _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
    grep -o '[0-9]* x' | grep -o '[0-9]*' | sort -n | tr '\n' ' ')
fi
kill "$shown" 2>/dev/null
wait "$shown" 2>/dev/null || true
echo "window icon sizes after 1 s: ${icons:-none}"
