#!/usr/bin/env bash
# Sets up the machine, builds the release preset and makes the Debian package
# build/release/ferrow-tessarine_VERSION_ARCH.deb (install it with apt install ./FILE.deb).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release
(cd build/release && cpack -G DEB)
ls -l build/release/*.deb
