#!/usr/bin/env bash
# Compares whole-process runs of `ferrow-cli import-font` with the GFX library's reference
# converter (fontconvert) on the same work, and times `ferrow-cli --version` alone.
#   scripts/bench-import-speed.sh [--runs N] [--export-markdown FILE] [--cli FERROW_CLI]
# Builds ferrow-cli with the release preset (build/release) and the converter outside the
# tree, in a temporary folder, as ../shared/reference/fontconvert/README.md says; the
# converter's code is never copied into the project. Needs hyperfine and gcc; the font is
# DejaVu Sans (fonts-dejavu-core). Both write a header file of the same work: ferrow-cli
# with -o, the converter through hyperfine's --output. The two alternate in rounds, so a
# busy machine slows both alike. Reports the medians and, per case, ferrow-cli's time as
# a multiple of the converter's (the target is at most 1.0). Skips when ../shared is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runs=40
markdown=
cli=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --export-markdown) markdown=$2; shift 2 ;;
    --cli) cli=$(realpath "$2"); shift 2 ;; # another build of ferrow-cli, e.g. an older one
    *) echo "usage: $0 [--runs N] [--export-markdown FILE] [--cli FERROW_CLI]" >&2; exit 2 ;;
  esac
done

reference=$root/../shared/reference/fontconvert
if [ ! -f "$reference/fontconvert.c" ]; then
  echo "bench-import-speed: skipped: no reference converter at $reference (../shared is missing)"
  exit 0
fi
if ! command -v hyperfine >/dev/null; then
  echo "bench-import-speed: hyperfine is missing; install it with: sudo apt-get install hyperfine" >&2
  exit 1
fi
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
if [ ! -f "$font" ]; then
  echo "bench-import-speed: $font is missing; install it with: sudo apt-get install fonts-dejavu-core" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The converter, built exactly as its README says, in a folder of its own.
mkdir -p "$work/fontconvert"
cp "$reference"/* "$work/fontconvert/"
(
  cd "$work/fontconvert"
  sed -i 's|"../gfxfont.h"|"gfxfont.h"|' fontconvert.c
  gcc -O2 -I/usr/include/freetype2 fontconvert.c -lfreetype -o fontconvert
)
converter=$work/fontconvert/fontconvert

# ferrow-cli as released: optimised, without tests.
if [ -z "$cli" ]; then
  [ -f build/release/build.ninja ] || cmake --preset release >/dev/null
  cmake --build --preset release --target ferrow-cli >/dev/null
  cli=$root/build/release/bin/ferrow-cli
fi

# The median over all rounds' JSON exports of command number $1 (0 ferrow-cli, 1 converter), in ms.
median() {
  python3 - "$@" <<'PY'
import json, statistics, sys
index = int(sys.argv[1])
times = []
for name in sys.argv[2:]:
    times += json.load(open(name))["results"][index]["times"]
print("%.2f" % (statistics.median(times) * 1000))
PY
}

rounds=5
per_round=$(( (runs + rounds - 1) / rounds ))
echo "ferrow-cli: $cli"
echo "converter:  $converter (built from $reference)"
echo "font:       $font"
echo "$((per_round * rounds)) runs of each, in $rounds alternating rounds; medians in ms"
echo
rows=()
status=0
for size in 12 72; do
  for range in "32 126" "32 255"; do
    set -- $range
    first=$1
    last=$2
    # Both write the same header into a file: ferrow-cli with -o, the converter's standard
    # output through --output (ferrow-cli writes nothing there).
    exports=()
    for round in $(seq $rounds); do
      hyperfine -N --warmup 2 --runs "$per_round" --style none --output "$work/ref.h" \
        --export-json "$work/round$round.json" \
        "$cli import-font $font --size $size --dpi 141 --first $first --last $last -o $work/out.h" \
        "$converter $font $size $first $last" >/dev/null 2>"$work/hyperfine.log" ||
        { cat "$work/hyperfine.log" >&2; exit 1; }
      exports+=("$work/round$round.json")
    done
    ours=$(median 0 "${exports[@]}")
    theirs=$(median 1 "${exports[@]}")
    ratio=$(python3 -c "print('%.2f' % ($ours / $theirs))")
    python3 -c "import sys; sys.exit(0 if $ours <= $theirs else 1)" || status=1
    rows+=("| ${size} pt | $first..$last | $ours | $theirs | ${ratio}x |")
  done
done
hyperfine -N --warmup 5 --runs "$runs" --style none --export-json "$work/version.json" "$cli --version" \
  >/dev/null 2>"$work/hyperfine.log" || { cat "$work/hyperfine.log" >&2; exit 1; }
version=$(median 0 "$work/version.json")

table=$(
  echo "| size | range | ferrow-cli import-font (ms) | fontconvert (ms) | ferrow-cli / fontconvert |"
  echo "|---|---|---|---|---|"
  printf '%s\n' "${rows[@]}"
  echo
  echo "ferrow-cli --version: $version ms (median)"
)
echo "$table"
[ -z "$markdown" ] || echo "$table" > "$markdown"
if [ $status -ne 0 ]; then
  echo
  echo "bench-import-speed: ferrow-cli took longer than the converter in at least one case"
fi
exit 0
