#!/usr/bin/env bash
# The game on real desktop set-ups: under Xvfb with the openbox window manager (minimising,
# shading and another workspace, a box's call for attention, the window's icons), out of sight
# under xfwm4, moved between two outputs of different scales on Xorg's dummy driver with and
# without a window manager, its windows compared under
# KDE's Breeze Dark scheme, under GNOME and under no desktop at all, and a start on Wayland
# under weston's headless compositor. scripts/test.sh runs it with its Release build.
#   tests/desktop/run.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: tests/desktop/run.sh BUILD_DIR}" && pwd)
game=$build/ui/tessolin

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
for tool in qtpaths6 Xvfb Xorg openbox xfwm4 dbus-run-session xdotool xprop xdpyinfo xwininfo xmessage xrandr wmctrl; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/install-deps.sh installs it"
done

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
# The compositor's socket and Qt's runtime files, in a folder of this run's own.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP KDE_SESSION_VERSION QT_SCALE_FACTOR

# Waits up to five seconds for a command to succeed.
await() {
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  return 1
}

echo "-- X server with openbox"
# A display numbered by the server itself, so that runs side by side never meet.
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
await test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=:$(head -1 "$scratch/display")
await xdpyinfo || fail "Xvfb does not answer on $DISPLAY"
openbox >"$scratch/openbox.log" 2>&1 &
pids+=($!)
await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

echo "-- minimised, shaded, on another workspace for 10 s each, back, resumed; asked to fill the screen;"
echo "   the window class; a box calls for attention"
QT_QPA_PLATFORM=xcb "$build/tests/ui/desktop_tests" --gtest_brief=1 || fail "the window under openbox"

echo "-- two outputs of scales 1 and 2 on Xorg's dummy driver, without and with a window manager"
Xorg -noreset -nolisten tcp -novtswitch -sharevts -config "$here/two-outputs.conf" \
  -logfile "$scratch/xorg.log" -displayfd 5 5>"$scratch/xorg-display" >"$scratch/xorg.out" 2>&1 &
pids+=($!)
await test -s "$scratch/xorg-display" || fail "Xorg did not start: $(grep EE "$scratch/xorg.log" | head -3)"
two=:$(head -1 "$scratch/xorg-display")
await env DISPLAY="$two" xdpyinfo || fail "Xorg does not answer on $two"
DISPLAY=$two xrandr --output DUMMY0 --mode 1280x1024 --pos 0x0 &&
  DISPLAY=$two xrandr --addmode DUMMY1 1600x1200 &&
  DISPLAY=$two xrandr --output DUMMY1 --mode 1600x1200 --pos 1280x0 ||
  fail "the dummy driver's two outputs could not be set up"
[ "$(DISPLAY=$two xrandr --listmonitors | head -1)" = "Monitors: 2" ] || fail "Xorg has not two outputs"
two_outputs() {
  DISPLAY=$two QT_SCREEN_SCALE_FACTORS="DUMMY0=1;DUMMY1=2" QT_QPA_PLATFORM=xcb \
    "$build/tests/ui/desktop_screen_tests" --gtest_brief=1 || fail "the window moved between two outputs $1"
}
two_outputs "without a window manager"
DISPLAY=$two openbox >"$scratch/openbox-two.log" 2>&1 &
pids+=($!)
await env DISPLAY="$two" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "openbox did not start on $two"
two_outputs "under openbox"
kill "${pids[-1]}" "${pids[-2]}"

echo "-- every window under Breeze Dark, GNOME and no desktop: the game's own alike, no text cut off"
# The game's own windows and parts (the board with its strip, the hall of fame) are the same
# pixel for pixel everywhere. The menus and boxes are in the desktop's font, which differs
# between desktops: the same only under Breeze Dark, whose font is the one of no desktop;
# window_looks fails wherever that font leaves a text too little room.
mkdir "$scratch/no-config"
look() {
  local name=$1
  shift
  env "$@" QT_QPA_PLATFORM=xcb "$build/tests/ui/window_looks" "$scratch/looks/$name" ||
    fail "the windows could not be captured whole under $name"
}
look none XDG_CONFIG_HOME="$scratch/no-config"
look breeze-dark XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$here/breeze-dark"
# GNOME's settings through Qt's own theme for them, and through GTK's where the GTK platform
# theme is installed (an ordinary install of Qt brings it), which takes GTK's font.
desktops=(breeze-dark gnome)
look gnome XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gnome XDG_CONFIG_HOME="$scratch/no-config"
if [ -e "$(qtpaths6 --plugin-dir)/platformthemes/libqgtk3.so" ]; then
  look gtk XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3 XDG_CONFIG_HOME="$scratch/no-config"
  desktops+=(gtk)
else
  echo "SKIPPED: qt6-gtk-platformtheme is not installed, so GTK's settings are not checked"
fi
for picture in "$scratch"/looks/none/*.png; do
  file=${picture##*/}
  for desktop in "${desktops[@]}"; do
    [[ $file != desktop-* || $desktop == breeze-dark ]] || continue
    cmp -s "$picture" "$scratch/looks/$desktop/$file" || fail "$file differs under $desktop from under no desktop"
  done
done
echo "$(ls "$scratch/looks/none" | wc -l) windows captured, the game's own alike under ${desktops[*]}"

echo "-- the window's icon at the theme's sizes"
QT_QPA_PLATFORM=xcb "$game" >"$scratch/game.log" 2>&1 &
pids+=($!)
await xdotool search --onlyvisible --name '^字母Tessolin$' || fail "the game's window did not appear"
window=$(xdotool search --onlyvisible --name '^字母Tessolin$' | head -1)
# In full once the window has been painted: it starts with its own 32-pixel one alone.
icon_sizes() {
  xprop -id "$window" -len 100000000 _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | grep -o '[0-9]* x [0-9]*'
}
await sh -c "xprop -id $window -len 100000000 _NET_WM_ICON | grep -q 'Icon (256 x 256)'" || true
sizes=$(icon_sizes)
for size in 16 32 48 256; do
  grep -q "^$size x $size\$" <<<"$sizes" || fail "no $size x $size window icon: $(tr '\n' ',' <<<"$sizes")"
done
kill "${pids[-1]}"

echo "-- minimised, shaded, on another workspace for 10 s each, and asked to fill the screen, under xfwm4"
# xfwm4 tells a window it is shaded otherwise than openbox does; it reads its settings over a
# session bus of its own.
kill "${pids[1]}" && wait "${pids[1]}" 2>/dev/null || true
mkdir "$scratch/xfwm4-config"
XDG_CONFIG_HOME="$scratch/xfwm4-config" dbus-run-session -- xfwm4 --compositor=off >"$scratch/xfwm4.log" 2>&1 &
pids+=($!)
await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" && wmctrl -m | grep -q Xfwm4' ||
  fail "xfwm4 did not start: $(tail -3 "$scratch/xfwm4.log")"
QT_QPA_PLATFORM=xcb "$build/tests/ui/desktop_tests" --gtest_brief=1 --gtest_filter='*OutOfSight*:*Maximised*' ||
  fail "the window out of sight or asked to fill the screen under xfwm4"

echo "-- Wayland under weston"
if ! command -v weston >/dev/null; then
  echo "SKIPPED: weston is not installed, so the start on Wayland is not checked"
else
  socket=tessolin-$$
  weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --width=1280 --height=1024 \
    >"$scratch/weston.log" 2>&1 &
  pids+=($!)
  await test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start: $(tail -5 "$scratch/weston.log")"
  # Still running after four seconds, with its window made and a picture of it handed over.
  status=0
  WAYLAND_DEBUG=client WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland timeout 4 "$game" \
    >/dev/null 2>"$scratch/wayland.log" || status=$?
  [ "$status" -eq 124 ] || fail "the game ended with status $status on Wayland: $(grep -v '^\[' "$scratch/wayland.log" | head -5)"
  grep -q 'xdg_toplevel@[0-9]*\.set_title("字母Tessolin")' "$scratch/wayland.log" || fail "no window on Wayland"
  grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$scratch/wayland.log" || fail "the window drew nothing on Wayland"
  echo "the window drew on Wayland"
fi
