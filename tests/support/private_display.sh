# Sourced by the scripts that run the game on an X server of their own.

# start_private_display DIR [SIZE]: starts Xvfb with one screen of SIZE (1280x1024 unless
# given), numbered by the server itself so that runs side by side never meet, stops it when
# the script exits, and exports DISPLAY. Its log is DIR/xvfb.log. A script with an exit trap
# of its own sets it afterwards and kills $private_xvfb there.
start_private_display() {
  local dir=$1 size=${2:-1280x1024}
  Xvfb -displayfd 4 -screen 0 "${size}x24" -nolisten tcp 4>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  private_xvfb=$!
  trap 'kill $private_xvfb 2>/dev/null; wait $private_xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  [ -s "$dir/display" ] || { echo "FAILED: Xvfb did not start (see $dir/xvfb.log)" >&2; exit 1; }
  DISPLAY=:$(head -1 "$dir/display")
  export DISPLAY
}
