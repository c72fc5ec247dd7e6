#!/usr/bin/env bash
# Times a Qt program's start with the style plugin against its start with Fusion: the
# program shows a window of common controls and quits after its first paint, on the
# offscreen platform. The target is at most 1.3 times Fusion's time.
#   scripts/bench-style-start.sh [--runs N] [--skin SKIN] [--export-markdown FILE] [PROGRAM ARGS...]
# PROGRAM defaults to the build's style-start-probe; the skin (default: nothing set, the
# built-in one) is set through a temporary style configuration, never the user's.
# Needs hyperfine and a build (cmake --build --preset default --target kelvane_style style-start-probe).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=30
skin=
markdown=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --skin) skin=$2; shift 2 ;;
    --export-markdown) markdown=$(realpath -m "$2"); shift 2 ;;
    --) shift; break ;;
    -*) echo "usage: $0 [--runs N] [--skin SKIN] [--export-markdown FILE] [PROGRAM ARGS...]" >&2; exit 2 ;;
    *) break ;;
  esac
done
command -v hyperfine >/dev/null || { echo "bench-style-start: hyperfine is missing (apt-get install hyperfine)" >&2; exit 1; }
build=$root/build/default
plugins=$build/plugins
[ -e "$plugins/styles/libkelvane.so" ] || { echo "bench-style-start: build kelvane_style first" >&2; exit 1; }
if [ $# -eq 0 ]; then
  [ -x "$build/bin/style-start-probe" ] || { echo "bench-style-start: build style-start-probe first" >&2; exit 1; }
  set -- "$build/bin/style-start-probe"
fi
program=$(printf '%q ' "$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Kelvane"
if [ -n "$skin" ]; then
  case $skin in /*) ;; *) [ -e "$skin" ] && skin=$(realpath "$skin") ;; esac
  printf '[Style]\nSkin=%s\n' "$skin" > "$work/Kelvane/style.ini"
fi
export XDG_CONFIG_HOME=$work QT_PLUGIN_PATH=$plugins QT_QPA_PLATFORM=offscreen
# One start first: a style that cannot load says so here rather than inside the timing.
"$@" -style kelvane

args=(--warmup 3 --runs "$runs" -N)
[ -n "$markdown" ] && args+=(--export-markdown "$markdown")
hyperfine "${args[@]}" --export-json "$work/times.json" \
  -n fusion "$program -style fusion" \
  -n kelvane "$program -style kelvane"
python3 - "$work/times.json" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
fusion, kelvane = runs["fusion"]["median"], runs["kelvane"]["median"]
print(f"bench-style-start: median fusion {fusion*1000:.1f} ms, kelvane {kelvane*1000:.1f} ms, "
      f"ratio {kelvane/fusion:.2f} (target <= 1.30)")
PY
