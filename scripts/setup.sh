#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# A fresh Debian 12 machine needs nothing else by hand.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libstb-dev
  libfreetype-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2 xfonts-base
  xvfb xauth openbox xdotool
  clang libclang-rt-14-dev python3
  dpkg-dev desktop-file-utils appstream groff-base debootstrap x11-apps netpbm
)

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    exec sudo "$0" "$@"
  fi
  echo "setup.sh installs Debian packages: run it as root (sudo $0)." >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed."
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
