#!/usr/bin/env bash
# Photographs Qt Designer wearing each built-in skin through the style plugin
# ("-style kelvane"), for the docs: docs/images/designer-<skin>.png. Run by hand after a
# change to the style:
#   scripts/designer-screenshots.sh [OUT_FOLDER]       (default docs/images)
# Installs designer-qt6 when missing (root), needs xvfb-run, openbox and a build of
# kelvane_style and screen-grab. The skin is chosen through a temporary style
# configuration, never the user's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-docs/images}
mkdir -p "$out"
designer=/usr/lib/qt6/bin/designer
if [ ! -x "$designer" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends designer-qt6
  else
    echo "designer-screenshots: install designer-qt6 first" >&2
    exit 1
  fi
fi
for tool in xvfb-run openbox; do
  command -v "$tool" >/dev/null || { echo "designer-screenshots: $tool is missing" >&2; exit 1; }
done
build=$root/build/default
[ -e "$build/plugins/styles/libkelvane.so" ] && [ -x "$build/bin/screen-grab" ] ||
  { echo "designer-screenshots: build kelvane_style and screen-grab first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
form=$root/docs/designer/sample_form.ui
for skin in Daylight Nightfall; do
  home=$work/$skin
  mkdir -p "$home/config/Kelvane" "$home/runtime"
  chmod 700 "$home/runtime"
  printf '[Style]\nSkin=%s\n' "$skin" > "$home/config/Kelvane/style.ini"
  shot=$work/$skin.png
  cat > "$work/session.sh" <<SESSION
set -u
openbox >/dev/null 2>&1 &
sleep 1
"$designer" -style kelvane "$form" >"$work/$skin.log" 2>&1 &
designer_pid=\$!
sleep 6
QT_QPA_PLATFORM=xcb "$build/bin/screen-grab" "$shot"
kill \$designer_pid
SESSION
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime QT_PLUGIN_PATH=$build/plugins \
    xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/session.sh" || true
  [ -s "$shot" ] || { echo "designer-screenshots: no screen grabbed for $skin" >&2; cat "$work/$skin.log" >&2; exit 1; }
  if grep -q kelvane "$work/$skin.log"; then cat "$work/$skin.log" >&2; fi
  lower=$(echo "$skin" | tr '[:upper:]' '[:lower:]')
  cp "$shot" "$out/designer-$lower.png"
  echo "designer-screenshots: wrote $out/designer-$lower.png"
done
