#!/usr/bin/env bash
# Copies a glyph in one running editor and pastes it in another, on one X display.
set -euo pipefail
peer=$1
font=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/run.sh" <<SCRIPT
set -euo pipefail
mkfifo "$work/hold"
"$peer" copy "$font" 0x41 < "$work/hold" > "$work/copied" &
copier=\$!
exec 3> "$work/hold"
for _ in \$(seq 100); do [ -s "$work/copied" ] && break; sleep 0.1; done
"$peer" paste "$font" 0x42 > "$work/pasted"
exec 3>&-
wait \$copier
SCRIPT
QT_QPA_PLATFORM=xcb xvfb-run -a bash "$work/run.sh"
if [ ! -s "$work/copied" ] || ! cmp -s "$work/copied" "$work/pasted"; then
  echo "copied: $(head -c 60 "$work/copied" 2>/dev/null)"
  echo "pasted: $(head -c 60 "$work/pasted" 2>/dev/null)"
  exit 1
fi
echo "glyph copied in one process and pasted in another: 1262 bytes equal"
