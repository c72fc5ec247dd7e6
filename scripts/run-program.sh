#!/usr/bin/env bash
# Sets up the machine, builds the programs and starts one of them:
#   scripts/run-program.sh ferrow|tessarine [arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
program=$1
shift

bash scripts/setup.sh
cmake --preset default
cmake --build --preset default
exec "build/default/bin/$program" "$@"
