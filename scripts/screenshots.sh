#!/usr/bin/env bash
# Makes the pictures of docs/ from the game as it is built now, on a private X server:
#   docs/screenshot.png     a game in progress: three pairs gone, a card selected
#   docs/removal-pause.png  the next pair joined by its path, in the half second before it goes
#   docs/scaled-2x.png      at QT_SCALE_FACTOR=2: a card selected by the keyboard with the
#                           cursor's frame on it, and the automatic removal's hatched pair
#                           joined by its path
# The game is tools/seeded_game, the program with one fixed seed (TESSOLIN_SEED, 1 unless
# set) for every deal, so each new game is the same board; the pairs are those the game's own
# hint finds. Each picture is the whole window as a desktop shows it, with the title bar and
# frame of a window manager (openbox), so a run after any change to the look remakes the same
# pictures from the new build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
docs=$root/docs
build=$root/build-shots
export TESSOLIN_SEED=${TESSOLIN_SEED:-1}
"$root/scripts/install-deps.sh" xvfb openbox xdotool imagemagick x11-utils

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTESSOLIN_TOOLS=ON \
  >/dev/null
cmake --build "$build" --target seeded_game
game=$build/tools/seeded_game

scratch=$(mktemp -d)
private_xvfb='' wm='' app=''
finish() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$private_xvfb" ] || kill "$private_xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "screenshots: $*" >&2
  exit 1
}

# The easy board (F2): 12 x 7 cards of 40 x 50 from (80, 100) in the board picture.
cols=12 rows=7 origin_x=80 origin_y=100 cell_w=40 cell_h=50

# One X server for every picture, large enough for the window at scale 2, with a window
# manager that gives the window its title bar and frame.
# shellcheck source=tests/support/private_display.sh
. "$root/tests/support/private_display.sh"
start_private_display "$scratch" 2560x1600
trap finish EXIT

# Nothing of the user's: a home of its own, one locale, the X platform; openbox with its
# default settings.
mkdir "$scratch/home"
HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/config openbox >"$scratch/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
player_env=(env -u WAYLAND_DISPLAY HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home" LC_ALL=C.UTF-8
            QT_QPA_PLATFORM=xcb)

start() {  # scale factor
  scale=$1
  "${player_env[@]}" QT_SCALE_FACTOR="$scale" "$game" >"$scratch/game.log" 2>&1 &
  app=$!
  wid=
  for _ in $(seq 200); do
    wid=$(xdotool search --onlyvisible --name '^字母Tessolin$' 2>/dev/null | head -1) || true
    [ -n "$wid" ] && break
    sleep 0.05
  done
  [ -n "$wid" ] || { cat "$scratch/game.log" >&2; fail "no game window appeared"; }
  # The frame the window manager puts round it: left, right, top and bottom.
  extents=
  for _ in $(seq 100); do
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = \([0-9, ]*\)$/\1/p')
    [ -n "$extents" ] && break
    sleep 0.05
  done
  [ -n "$extents" ] || fail "the window manager gave the window no frame"
  read -r frame_left frame_right frame_top frame_bottom <<<"${extents//,/ }"
  sleep 0.5
  xdotool windowactivate --sync "$wid"
  sleep 0.2
  # Where the window is on the screen, and the menu bar, which is what it holds above the
  # 550-pixel board picture.
  client_x=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
  client_y=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
  WIDTH=$(xwininfo -id "$wid" | sed -n 's/^ *Width: *//p')
  HEIGHT=$(xwininfo -id "$wid" | sed -n 's/^ *Height: *//p')
  menu=$((HEIGHT - 550 * scale))
  # In a picture of the framed window, the window's own area starts here.
  inner_x=$frame_left inner_y=$((frame_top + menu))
}
stop() {
  if kill "$app" 2>/dev/null; then wait "$app" 2>/dev/null || true; fi
  app=
}
key() { xdotool key --delay 20 "$@"; }
# The window with its frame as it is on the screen, without the place it had on it.
capture() {  # file
  local frame_w=$((frame_left + WIDTH + frame_right)) frame_h=$((frame_top + HEIGHT + frame_bottom))
  import -window root -crop "${frame_w}x${frame_h}+$((client_x - frame_left))+$((client_y - frame_top))" \
    "$scratch/raw.png"
  convert "$scratch/raw.png" +repage -strip -depth 8 "PNG24:$1"
}
click() {  # column, row
  xdotool mousemove --window "$wid" $(((origin_x + (cell_w * (2 * $1 - 1)) / 2) * scale)) \
    $(((origin_y + (cell_h * (2 * $2 - 1)) / 2) * scale + menu)) click 1
}
# The cells of the board that differ between two pictures at scale 1, one "column row" a line.
changed_cells() {  # before, after
  convert "$1" "$2" -compose difference -composite \
    -crop "$((cols * cell_w))x$((rows * cell_h))+$((inner_x + origin_x))+$((inner_y + origin_y))" +repage \
    -colorspace gray -threshold 0 -filter box -resize "${cols}x${rows}!" -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): ( *\([0-9]*\).*/\1 \2 \3/p' |
    awk '$3 > 25 { print $1 + 1, $2 + 1 }'
}
# Yellow below the stage caption and the score: the connecting line.
path_pixels() {  # file
  convert "$1" -crop "$((640 * scale))x$((500 * scale))+$inner_x+$((inner_y + 50 * scale))" +repage \
    -fill black +opaque '#ffff00' \
    -fill white -opaque '#ffff00' -colorspace gray -format '%[fx:int(mean*w*h+0.5)]' info:
}

echo "== The pairs the hint shows, one after another on the first board"
start 1
key F2
sleep 0.5
pairs=()
capture "$scratch/before.png"
for n in 1 2 3 4; do
  key F7
  sleep 0.3
  capture "$scratch/hint.png"
  mapfile -t cells < <(changed_cells "$scratch/before.png" "$scratch/hint.png")
  [ ${#cells[@]} = 2 ] || fail "hint $n marked ${#cells[@]} cells, not two: ${cells[*]}"
  pairs+=("${cells[0]} ${cells[1]}")
  echo "pair $n: ${cells[0]} and ${cells[1]}"
  # shellcheck disable=SC2086  # a cell is its column and row
  { click ${cells[0]}; click ${cells[1]}; }
  sleep 0.8
  capture "$scratch/before.png"
done
stop
take() {  # pair number: both its cards clicked
  # shellcheck disable=SC2086
  set -- ${pairs[$1 - 1]}
  click "$1" "$2"
  click "$3" "$4"
}

# Each picture shows a full time bar, so it is taken in a game of its own before the bar's
# first tick, 3 s after the first deal (a later deal keeps the timer's beat), and one that
# shows less is taken again; so is one that should show the line for the short pause of a
# removal and missed it.
full_bar() {  # file: the bar's last pixel is its green, not the white of a bar less than full
  [ "$(convert "$1" -crop "1x1+$((inner_x + 494 * scale))+$((inner_y + 20 * scale))" -format '%[pixel:p]' info:)" = \
    "srgb(0,128,0)" ]
}
shot() {  # output, scale factor, "line" when it must show the connecting line, steps
  local out=$1 factor=$2 line=$3 attempt
  shift 3
  for attempt in 1 2 3; do
    start "$factor"
    "$@"
    capture "$scratch/shot.png"
    stop
    if full_bar "$scratch/shot.png" &&
      { [ "$line" != line ] || [ "$(path_pixels "$scratch/shot.png")" -gt $((40 * scale * scale)) ]; }; then
      mv "$scratch/shot.png" "$out"
      return 0
    fi
    echo "attempt $attempt came too late; again" >&2
  done
  fail "$out: no picture in time in three attempts"
}

echo "== $docs/screenshot.png"
three_gone() {
  key F2
  sleep 0.2
  take 1 && take 2 && take 3
  sleep 1.1
  # shellcheck disable=SC2086
  click ${pairs[3]% * *}
  sleep 0.2
}
shot "$docs/screenshot.png" 1 no three_gone

echo "== $docs/removal-pause.png"
pause_of_third() {
  key F2
  sleep 0.2
  take 1 && take 2
  sleep 0.6
  take 3
  sleep 0.15
}
shot "$docs/removal-pause.png" 1 line pause_of_third

echo "== $docs/scaled-2x.png"
# The arrow keys that move the cursor by so many columns and rows.
arrows() {  # columns, rows
  local i
  for ((i = 0; i < ${1#-}; i++)); do [ "$1" -gt 0 ] && echo Right || echo Left; done
  for ((i = 0; i < ${2#-}; i++)); do [ "$2" -gt 0 ] && echo Down || echo Up; done
}
# A card selected by the keyboard, then the automatic removal of the first pair, which the
# line joins for 200 ms; the first arrow only shows the cursor, on column 1, row 1.
keyboard_pause() {
  # shellcheck disable=SC2086
  set -- ${pairs[1]}
  key F2
  sleep 0.3
  # shellcheck disable=SC2046
  key Right $(arrows $(($1 - 1)) $(($2 - 1))) space
  sleep 0.2
  key F6
  sleep 0.05
}
shot "$docs/scaled-2x.png" 2 line keyboard_pause

identify "$docs/screenshot.png" "$docs/removal-pause.png" "$docs/scaled-2x.png"
