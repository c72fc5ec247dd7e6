#!/usr/bin/env bash
# Changes one colour and one border image of a sample skin through the real tessarine
# window and its real dialogs (the colour dialog and the region selector) on an X display
# with a window manager, saves, and checks that exactly those two lines changed.
#   property_edit_under_x.sh TESSARINE SECTIONS_INI SAMPLE_SKIN_FOLDER
set -euo pipefail
program=$1
catalogue=$2
sample=$3
support="$(cd "$(dirname "$0")" && pwd)/under_x_support.sh"
source "$support"
require_x_tools

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/Skins"
cp "$program" "$work/prog/tessarine"
cp "$catalogue" "$work/prog/Sections.ini"
cp -r "$sample" "$work/Skins/Sample"
chmod -R u+w "$work/Skins"
printf '[Options]\nSkinsPath=%s\n[CurrentWork]\nSkinName=Sample\nLastSection=BUTTON\nPageNumber=2\n' \
  "$work/Skins" > "$work/prog/Tessarine.ini"
skin="$work/Skins/Sample/Options.dat"

# Opening may complete a skin (missing sections and keys); the first save keeps that, and
# the edits are compared with it.
cat > "$work/run.sh" <<SCRIPT
set -euo pipefail
openbox >/dev/null 2>&1 &
sleep 1
TESSARINE_TEST_COMMANDS=ActionSave,await:$work/baseline,select:BUTTON,click:ColorBoxBg,await:$work/coloured,click:ComboMaskButton,await:$work/selector,focus:EditLeft,await:$work/selected,ActionSave,close \
  "$work/prog/tessarine" > "$work/log" 2>&1 &
editor=\$!
source "$support"
await "Vorins Editor" >/dev/null
sleep 2
cp "$skin" "$work/baseline.dat"
touch "$work/baseline"
await "Select Color" >/dev/null
xdotool key alt+h
xdotool key ctrl+a
xdotool type --delay 30 "#123456"
xdotool key Return
sleep 0.5
touch "$work/coloured"
await "Image selection for the <BUTTON:BORDERSMASK> property" >/dev/null
touch "$work/selector"
sleep 1
xdotool key ctrl+a
xdotool type --delay 30 "3"
sleep 0.3
xdotool key Return
sleep 0.5
touch "$work/selected"
for _ in \$(seq 100); do kill -0 \$editor 2>/dev/null || break; sleep 0.1; done
wait \$editor
SCRIPT
status=0
QT_QPA_PLATFORMTHEME= QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/run.sh" || status=$?
cat "$work/log"
fail() { echo "FAIL: $*"; diff "$work/baseline.dat" "$skin" || true; exit 1; }
[ "$status" -eq 0 ] || fail "the run ended with $status"
# The description keeps its line ends; compare the texts without them.
changes=$(diff <(tr -d "\r" < "$work/baseline.dat") <(tr -d "\r" < "$skin") | grep '^[<>]' || true)
# 0x563412: #123456 as the skin stores colours (blue, green, red).
grep -qx '> COLOR=5649426' <<<"$changes" || fail "the new colour of BUTTON was not saved"
grep -qx '> BORDERSMASK=&0003000200740026.*' <<<"$changes" || fail "the new left edge of the border image was not saved"
others=$(grep -v -e '^[<>] COLOR=' -e '^[<>] BORDERSMASK=' <<<"$changes" || true)
[ -z "$others" ] || fail "other lines changed: $others"
[ "$(grep -c '^[<>]' <<<"$changes")" -eq 4 ] || fail "expected one changed COLOR and one changed BORDERSMASK line"
cmp -s <(grep -n -v -e '^COLOR=' -e '^BORDERSMASK=' "$work/baseline.dat") \
       <(grep -n -v -e '^COLOR=' -e '^BORDERSMASK=' "$skin") || fail "the other lines moved"
echo "a colour and a border image changed through the real dialogs, nothing else"
