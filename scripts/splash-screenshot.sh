#!/usr/bin/env bash
# Photographs the splash for the docs: starts the font editor on a virtual X display with a
# compositor (the splash's translucency needs one) and grabs the screen while the splash
# fades out above the main window. Run by hand after a change to the splash:
#   scripts/splash-screenshot.sh [OUT.png]        (default docs/images/splash.png)
# Needs xvfb-run, xcompmgr, xsetroot (x11-xserver-utils) and ImageMagick's import/convert.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/images/splash.png}
for tool in xvfb-run xcompmgr xsetroot import convert; do
  command -v "$tool" >/dev/null || { echo "splash-screenshot: $tool is missing" >&2; exit 1; }
done
ferrow=$PWD/build/default/bin/ferrow
[ -x "$ferrow" ] || { echo "splash-screenshot: build ferrow first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/session.sh" <<SESSION
set -eu
xsetroot -solid '#6d8fb0'
xcompmgr 2>/dev/null &
sleep 0.5
"$ferrow" &
ferrow_pid=\$!
# The splash fades in (0.8 s), holds until the main window is made (1.5 s), then holds
# 0.3 s more and fades out in 0.8 s: about 2.4 s after the start it is half faded out.
sleep 2.4
import -window root "$work/screen.png"
kill \$ferrow_pid
SESSION
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work} xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/session.sh" 2>/dev/null || true
[ -s "$work/screen.png" ] || { echo "splash-screenshot: no screen grabbed" >&2; exit 1; }
# The main window with a margin of desktop around it.
convert "$work/screen.png" -fuzz 1% -trim +repage -bordercolor '#6d8fb0' -border 16 "$out"
echo "splash-screenshot: wrote $out"
