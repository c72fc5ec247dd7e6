#!/usr/bin/env bash
# Times a Qt program's start with the style plugin against its start with Fusion: the
# program shows a window of common controls and quits after its first paint, on the
# offscreen platform. The target is at most 1.3 times Fusion's time.
#   scripts/bench-style-start.sh [--runs N] [--skin SKIN] [--export-markdown FILE] [PROGRAM ARGS...]
# The two styles start in turn, N times each (default 60): on a shared machine the load
# drifts, and blocks of runs of one style after the other would bear it unequally.
# PROGRAM defaults to the build's style-start-probe; the skin (default: nothing set, the
# built-in one) is set through a temporary style configuration, never the user's.
# Needs python3 and a build (cmake --build --preset default --target kelvane_style style-start-probe).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=60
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
build=$root/build/default
plugins=$build/plugins
[ -e "$plugins/styles/libkelvane.so" ] || { echo "bench-style-start: build kelvane_style first" >&2; exit 1; }
if [ $# -eq 0 ]; then
  [ -x "$build/bin/style-start-probe" ] || { echo "bench-style-start: build style-start-probe first" >&2; exit 1; }
  set -- "$build/bin/style-start-probe"
fi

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

python3 - "$runs" "$markdown" "$@" <<'PY'
import statistics, subprocess, sys, time
runs, markdown, program = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
def start(style):
    began = time.perf_counter()
    subprocess.run(program + ["-style", style], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - began
for _ in range(3):  # warm the caches
    start("fusion"), start("kelvane")
times = {"fusion": [], "kelvane": []}
for i in range(runs):
    # Alternating starts, each pair in turned order, so drifting load touches both alike.
    order = ("fusion", "kelvane") if i % 2 == 0 else ("kelvane", "fusion")
    for style in order:
        times[style].append(start(style))
fusion, kelvane = statistics.median(times["fusion"]), statistics.median(times["kelvane"])
pairs = sorted(k / f for f, k in zip(times["fusion"], times["kelvane"]))
quart = lambda q: pairs[min(len(pairs) - 1, int(q * len(pairs)))]
line = (f"bench-style-start: {runs} alternating starts each, median fusion {fusion*1000:.1f} ms, "
        f"kelvane {kelvane*1000:.1f} ms, ratio {kelvane/fusion:.2f} "
        f"(pairwise quartiles {quart(0.25):.2f}/{quart(0.5):.2f}/{quart(0.75):.2f}; target <= 1.30)")
print(line)
if markdown:
    with open(markdown, "w") as out:
        out.write("| style | median start (ms) |\n|---|---|\n")
        out.write(f"| fusion | {fusion*1000:.1f} |\n| kelvane | {kelvane*1000:.1f} |\n\n{line}\n")
PY
