# What the end-to-end runs of the real tessarine window share; sourced by them and by the
# scripts they run on the X display.

# Skips the test (status 77) when a tool of the X session is missing.
require_x_tools() {
  local tool
  for tool in xvfb-run openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
  done
}

# Waits for a window with this exact title, gives it the focus and prints its id.
await() {
  local id="" _
  # Polled rather than --sync: a window closing during the search makes xdotool fail
  # with BadWindow, which only means "not yet".
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || { echo "no window $1" >&2; return 1; }
  sleep 0.5
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  sleep 0.3
  echo "$id"
}
