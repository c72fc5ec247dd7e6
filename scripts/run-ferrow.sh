#!/usr/bin/env bash
# Sets up the machine, builds the programs and starts the font editor.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default
cmake --build --preset default
bin=build/default/bin
exec "$bin/ferrow" "$@"
