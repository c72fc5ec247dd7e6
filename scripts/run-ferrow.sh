#!/usr/bin/env bash
# Sets up the machine, builds the programs and starts the font editor.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default
cmake --build --preset default
bin=build/default/bin
if [ -x "$bin/ferrow" ]; then
  exec "$bin/ferrow" "$@"
fi
# Until the window program exists, show what the command-line tool offers.
exec "$bin/ferrow-cli" --help
