#!/usr/bin/env bash
# install_tree_test.sh BUILD_DIR: installs the build into a temporary prefix and checks it.
set -uo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
cd "$work" # nothing below may lean on the build tree or the checkout

ids=(org.example.Ferrow org.example.Tessarine org.example.Quirrel)
expected=(
  bin/ferrow bin/ferrow-cli bin/tessarine bin/tessarine-cli bin/quirrel
  share/ferrow/Language.lng share/ferrow/help/Ferrow.html share/tessarine/Sections.ini
  share/tessarine/skins/Daylight.asz share/tessarine/skins/Nightfall.asz
  share/mime/packages/kelvane-skin.xml
  share/man/man1/ferrow.1 share/man/man1/ferrow-cli.1 share/man/man1/tessarine.1
  share/man/man1/tessarine-cli.1 share/man/man1/quirrel.1
)
for id in "${ids[@]}"; do
  expected+=(share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg)
done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
ls "$prefix"/share/ferrow/help/images/*.png >/dev/null 2>&1 || fail "the help page's pictures are not installed"

# Each menu entry starts an installed program and names an icon drawn at every size;
# a MimeType it claims is defined by the installed type.
for id in "${ids[@]}"; do
  entry=$prefix/share/applications/$id.desktop
  [ -f "$entry" ] || continue
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/bin/$program" ] || fail "$id: Exec program '$program' is not in bin/"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if ! [ -s "$png" ] || [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" != "$(printf '%08x%08x' "$size" "$size")" ]; then
      fail "$id: icon $icon is missing or not $size x $size pixels"
    fi
  done
  for type in $(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' '); do
    grep -q "type=\"$type\"" "$prefix"/share/mime/packages/*.xml || fail "$id: MimeType $type is not defined"
  done
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "$id: the metainfo does not launch $id.desktop"
done
grep -q '<glob pattern="\*\.asz"/>' "$prefix/share/mime/packages/kelvane-skin.xml" || fail "the skin type has no *.asz glob"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
else
  echo "skipped: desktop-file-validate is not installed (desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --no-color "$prefix"/share/metainfo/*.metainfo.xml >"$work/as.log" 2>&1 ||
    { cat "$work/as.log"; fail "appstreamcli validate"; }
else
  echo "skipped: appstreamcli is not installed (appstream)"
fi
if command -v groff >/dev/null; then
  for page in "$prefix"/share/man/man1/*.1; do
    warnings=$(groff -ww -z -man "$page" 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  done
else
  echo "skipped: groff is not installed (groff-base)"
fi

# The installed programs, run from another folder, find their data in share/.
export QT_QPA_PLATFORM=offscreen FERROW_NO_SPLASH=1 XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
"$prefix/bin/ferrow-cli" --version >/dev/null || fail "ferrow-cli --version"
"$prefix/bin/tessarine-cli" --version >/dev/null || fail "tessarine-cli --version"
# Without the catalogue the command still lists the groups, with a warning.
sections=$("$prefix/bin/tessarine-cli" sections "$prefix/share/tessarine/skins/Daylight.asz" 2>&1)
if [ $? -ne 0 ] || [[ "$sections" == *warning* ]]; then
  fail "tessarine-cli sections did not find share/tessarine/Sections.ini: $sections"
fi
"$prefix/bin/tessarine-cli" check "$prefix/share/tessarine/skins/Nightfall.asz" >/dev/null ||
  fail "tessarine-cli check finds problems in the installed sample Nightfall"
"$prefix/bin/quirrel" --screenshot "$work/gallery.png" Nightfall >/dev/null 2>&1 && [ -s "$work/gallery.png" ] ||
  fail "quirrel --screenshot of a built-in skin"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
