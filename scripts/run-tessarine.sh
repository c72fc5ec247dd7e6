#!/usr/bin/env bash
# Sets up the machine, builds the programs and starts the skin editor.
exec bash "$(dirname "$0")/run-program.sh" tessarine "$@"
