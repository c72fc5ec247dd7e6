#!/usr/bin/env bash
# Creates, saves, packs and deletes a skin through the real tessarine window on an X
# display with a window manager; the dialogs are answered with key presses.
#   skin_round_trip_under_x.sh TESSARINE TESSARINE_CLI SECTIONS_INI
set -euo pipefail
program=$1
cli=$2
catalogue=$3
support="$(cd "$(dirname "$0")" && pwd)/under_x_support.sh"
source "$support"
require_x_tools

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A program folder of its own: the settings file lives beside the program.
mkdir -p "$work/prog" "$work/Skins" "$work/out"
cp "$program" "$work/prog/tessarine"
cp "$catalogue" "$work/prog/Sections.ini"
printf '[Options]\nSkinsPath=%s\n[CurrentWork]\nSkinName=\nPageNumber=2\n' "$work/Skins" > "$work/prog/Tessarine.ini"

cat > "$work/run.sh" <<SCRIPT
set -euo pipefail
openbox >/dev/null 2>&1 &
sleep 1
TESSARINE_TEST_COMMANDS=ActionNewSkin,focus:TreeViewSections,await:$work/typed,focus:UpDownStates,await:$work/stepped,ActionSave,ActionSavePacked,ActionDeleteSkin,close \
  "$work/prog/tessarine" > "$work/log" 2>&1 &
editor=\$!
source "$support"
main=\$(await "Vorins Editor")
await "Name of skin" >/dev/null
xdotool type --delay 30 "Probe"
xdotool key Return
await "Choosing of main skin colors" >/dev/null
xdotool key Return
# A change through the window: select PANEL by typing in the section tree, raise its states.
sleep 1
xdotool windowactivate --sync \$main 2>/dev/null || true
xdotool type --delay 50 "PANEL"
sleep 0.5
touch "$work/typed"
sleep 1
xdotool key Up
sleep 0.5
touch "$work/stepped"
# Pack after save: the save dialog shows once Save has run.
await "Save As" >/dev/null
cp "$work/Skins/Probe/Options.dat" "$work/saved.dat"
xdotool key ctrl+a
xdotool type --delay 20 "$work/out/Probe.asz"
xdotool key Return
await "Confirm" >/dev/null
xdotool key alt+y
for _ in \$(seq 100); do kill -0 \$editor 2>/dev/null || break; sleep 0.1; done
wait \$editor
SCRIPT
status=0
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/run.sh" || status=$?
cat "$work/log"
fail() { echo "FAIL: $*"; exit 1; }
[ "$status" -eq 0 ] || fail "the run ended with $status"
grep -q '^OUTERMODE=' "$work/saved.dat" || fail "the new skin has no OUTERMODE values"
grep -A3 '^\[PANEL\]' "$work/saved.dat" | grep -q '^STATES=2' || fail "Save did not write PANEL's new STATES"
grep -q '^\[BUTTON\]' "$work/saved.dat" || fail "the new skin has no catalogue sections"
[ -s "$work/out/Probe.asz" ] || fail "no packed skin $work/out/Probe.asz"
"$cli" unpack "$work/out/Probe.asz" "$work/unpacked" >/dev/null
cmp -s "$work/saved.dat" "$(ls "$work"/unpacked/[Oo][Pp][Tt]*)" || fail "the packed description differs from the saved one"
[ ! -e "$work/Skins/Probe" ] || fail "the skin folder was not deleted"
grep -q '^SkinName=$' "$work/prog/Tessarine.ini" || fail "the deleted skin is still the current one"
grep -q '^PageNumber=' "$work/prog/Tessarine.ini" || fail "the end of the run wrote no settings"
[ -e "$work/prog/AllowedFonts.lst" ] || fail "AllowedFonts.lst was not written"
echo "skin created, saved, packed and deleted through the window"
