#!/usr/bin/env bash
# The real tessarine starts the real quirrel as its preview on an X display with a window
# manager: quirrel registers, shows the editor's skin, shows a colour changed through the
# editor's colour dialog, and ends with the editor.
#   preview_link_under_x.sh TESSARINE QUIRREL SECTIONS_INI SAMPLE_SKIN_FOLDER
set -euo pipefail
program=$1
preview=$2
catalogue=$3
sample=$4
support="$(cd "$(dirname "$0")" && pwd)/under_x_support.sh"
source "$support"
require_x_tools

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/Skins" "$work/run"
chmod 700 "$work/run"
cp "$program" "$work/prog/tessarine"
cp "$preview" "$work/prog/quirrel"
cp "$catalogue" "$work/prog/Sections.ini"
cp -r "$sample" "$work/Skins/Sample"
chmod -R u+w "$work/Skins"
# A normal button in its plain colour, so that the painted preview shows the colour edited.
sed -i '/^\[BUTTON\]/,/^\[/{s/^TRANSPARENCY=.*/TRANSPARENCY=0/;/^BORDERSMASK/d}' "$work/Skins/Sample/Options.dat"
printf '[Options]\nSkinsPath=%s\nPreview=1\n[CurrentWork]\nSkinName=Sample\nLastSection=BUTTON\nPageNumber=2\n' \
  "$work/Skins" > "$work/prog/Tessarine.ini"
state="$work/state"

# The link's sockets live in a runtime folder of this run alone.
cat > "$work/run.sh" <<SCRIPT
set -euo pipefail
export XDG_RUNTIME_DIR="$work/run"
export QUIRREL_STATE_FILE="$state"
openbox >/dev/null 2>&1 &
sleep 1
TESSARINE_TEST_COMMANDS=ActionRefreshPreview,await:$work/registered,select:BUTTON,click:ColorBoxBg,await:$work/coloured,await:$work/shown,ActionSave,close \
  "$work/prog/tessarine" > "$work/log" 2>&1 &
editor=\$!
source "$support"
await "Vorins Editor" >/dev/null
for _ in \$(seq 200); do [ -s "$state" ] && break; sleep 0.1; done
touch "$work/registered"
await "Select Color" >/dev/null
xdotool key alt+h
xdotool key ctrl+a
xdotool type --delay 30 "#123456"
xdotool key Return
touch "$work/coloured"
for _ in \$(seq 200); do grep -q 'button=5649426' "$state" && break; sleep 0.1; done
touch "$work/shown"
for _ in \$(seq 100); do kill -0 \$editor 2>/dev/null || break; sleep 0.1; done
wait \$editor
for _ in \$(seq 100); do grep -qx closed "$state" && break; sleep 0.1; done
SCRIPT
status=0
QT_QPA_PLATFORMTHEME= QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/run.sh" || status=$?
cat "$work/log"
echo "preview states:"; cat "$state" 2>/dev/null || true
fail() { echo "FAIL: $*"; exit 1; }
[ "$status" -eq 0 ] || fail "the run ended with $status"
[ -s "$state" ] || fail "quirrel never applied a record: it was not started or did not register"
first=$(head -1 "$state")
grep -q '^skin=Sample ' <<<"$first" || fail "the first record did not carry the editor's skin: $first"
changed=$(grep -m1 'button=5649426' "$state") || fail "the changed colour never reached the preview"
# #123456 painted: the grabbed pixel of the normal button.
grep -q ' painted=123456 ' <<<"$changed" || fail "the preview did not paint the new colour: $changed"
[ "${first##* shown=}" != "${changed##* shown=}" ] || fail "the preview's window did not change with the colour"
[ "$(tail -1 "$state")" = closed ] || fail "quirrel did not end with the editor"
echo "the preview registered, showed the edited colour and closed with the editor"
