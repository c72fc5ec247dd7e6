#!/usr/bin/env bash
# The titles the window manager shows for the real ferrow window and one of its dialogs
# must be exactly the titles the windows set: no program name appended by the toolkit.
#   window_titles_under_x.sh FERROW LANGUAGE_FILE FONT FONT_NAME
set -euo pipefail
program=$1
language=$2
font=$3
name=$4
for tool in xvfb-run openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "$tool missing: the titles are not checked"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A program folder of its own: the settings file is written beside the program.
mkdir -p "$work/prog"
cp "$program" "$work/prog/ferrow"
cp "$language" "$work/prog/Language.lng"
dialog_title=$(sed -n '/^\[Component\]/,/^\[/s/^1=//p' "$language" | head -1)
main_title=" Ferrow  $name"

cat > "$work/run.sh" <<SCRIPT
set -euo pipefail
openbox >/dev/null 2>&1 &
sleep 1
FERROW_NO_SPLASH=1 "$work/prog/ferrow" "$font" > "$work/log" 2>&1 &
editor=\$!
# Waits for a visible window whose title holds this text, gives it the focus, prints its id.
await() {
  local id
  id=\$(timeout 20 xdotool search --sync --onlyvisible --name "\$1" | head -1)
  [ -n "\$id" ] || { echo "no window with \$1 in its title" >&2; return 1; }
  sleep 0.5
  xdotool windowactivate --sync "\$id" 2>/dev/null || xdotool windowfocus --sync "\$id"
  sleep 0.3
  echo "\$id"
}
# The title as the window manager reads it: the active window's name and _NET_WM_NAME.
titles() {
  xdotool getactivewindow getwindowname > "$work/\$1.name"
  xprop -id "\$2" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"\$/\1/p' > "$work/\$1.net"
}
main=\$(await "$name")
titles main \$main
# Ctrl+N opens the new font dialog (the dialog of the font options too).
xdotool key ctrl+n
dialog=\$(await "$dialog_title")
titles dialog \$dialog
xdotool key Escape
sleep 0.5
xdotool windowactivate --sync \$main 2>/dev/null || true
xdotool key alt+F4
for _ in \$(seq 50); do kill -0 \$editor 2>/dev/null || break; sleep 0.1; done
kill \$editor 2>/dev/null || true
SCRIPT
status=0
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/run.sh" || status=$?
cat "$work/log"
fail() { echo "FAIL: $*"; exit 1; }
[ "$status" -eq 0 ] || fail "the run ended with $status"
check() { # what, file, expected
  local shown
  shown=$(cat "$2")
  [ "$shown" = "$3" ] || fail "$1 reads \"$shown\", not \"$3\""
}
check "the main window's title" "$work/main.name" "$main_title"
check "the main window's _NET_WM_NAME" "$work/main.net" "$main_title"
check "the new font dialog's title" "$work/dialog.name" "$dialog_title"
check "the new font dialog's _NET_WM_NAME" "$work/dialog.net" "$dialog_title"
echo "titles as the window manager shows them: \"$main_title\" and \"$dialog_title\""
