#!/usr/bin/env bash
# Sets up the machine, builds the programs and starts the font editor.
exec bash "$(dirname "$0")/run-program.sh" ferrow "$@"
