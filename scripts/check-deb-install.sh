#!/usr/bin/env bash
# Installs the Debian package into a clean Debian 12 root (debootstrap), starts the
# programs from their menu entries' Exec lines on a virtual display, runs the
# command-line tools, removes the package again and lists what was left behind.
# Slow (downloads Qt into the root) and needs root: run it by hand, not in CI.
#
#   scripts/check-deb-install.sh PACKAGE.deb [ROOT [SCREENSHOT_DIR]]
#
# ROOT (default /work/tmp-chroot) is made by debootstrap when it is empty; it must lie
# outside the checkout. Pictures go to SCREENSHOT_DIR (default /tmp/deb-check).
set -euo pipefail

deb=$(realpath "$1")
root=${2:-/work/tmp-chroot}
shots=${3:-/tmp/deb-check}
mirror=http://deb.debian.org/debian
display=:87
mkdir -p "$shots" "$root"

if [ ! -x "$root/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi

mounts=()
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[$i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
for fs in proc sys dev; do
  mount --bind "/$fs" "$root/$fs"
  mounts+=("$root/$fs")
done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mounts+=("$root/tmp/.X11-unix")
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The sources of a standard Debian 12 installation.
cat > "$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
# As the test user; exec makes the program itself a background job, so that its id is
# the one ended after the picture.
exec_as_user() {
  exec chroot --userspec=tester:tester "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/tester \
    XDG_RUNTIME_DIR=/tmp/tester-runtime DISPLAY=$display FERROW_NO_SPLASH=1 "$@"
}

as_user() { (exec_as_user "$@"); }

in_root apt-get update -q
# A fresh user each run: no settings or skins from an earlier one.
in_root id tester >/dev/null 2>&1 && in_root userdel -r tester 2>/dev/null
in_root useradd -m tester
in_root install -d -o tester -g tester -m 700 /tmp/tester-runtime

# What the root holds before: every file outside the kernel's folders and apt's caches.
listing() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp -o -path ./run \
    -o -path ./var/cache -o -path ./var/log -o -path ./var/lib/apt/lists -o -path ./home \) -prune -o -print) | sort
}
listing > "$shots/before.txt"

cp "$deb" "$root/tmp/package.deb"
echo "== apt install ./package.deb"
in_root apt-get install -y -q /tmp/package.deb | tail -n 3
in_root dpkg -s ferrow-tessarine | grep -E '^(Package|Version|Depends|Recommends):'

echo "== command-line tools"
as_user tessarine-cli --version
as_user ferrow-cli --help | head -n 3
as_user ferrow-cli --version
status=0
as_user tessarine-cli check /usr/share/tessarine/skins/Daylight.asz || status=$?
echo "tessarine-cli check Daylight.asz: exit status $status"
as_user sh -c 'cd /tmp && quirrel --screenshot /tmp/tester-runtime/q.png Nightfall && echo "quirrel --screenshot: $(wc -c < /tmp/tester-runtime/q.png) bytes"'

# The Exec line of a menu entry without its field codes.
exec_line() { sed -n 's/^Exec=//p' "$root/usr/share/applications/$1.desktop" | sed 's/ %[fFuUik]//g'; }

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -ac >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1

shoot() { # NAME ID [ARGUMENTS]
  local name=$1 id=$2
  shift 2
  local command
  command=$(exec_line "$id")
  echo "== menu entry $id: Exec=$command $*"
  exec_as_user sh -c "cd /home/tester && exec $command $*" > "$shots/$name.log" 2>&1 &
  local pid=$!
  sleep 6
  if kill -0 "$pid" 2>/dev/null; then
    echo "$name is running; window: $(DISPLAY=$display xdotool getactivewindow getwindowname 2>/dev/null || echo '?')"
  else
    echo "$name ended early:"; cat "$shots/$name.log"
  fi
  DISPLAY=$display xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$shots/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# A first start asks for a skins folder before it extracts; the user's default one is made
# here so the packed sample given as the argument opens at once.
as_user mkdir -p /home/tester/.local/share/Tessarine/Skins
shoot tessarine org.example.Tessarine /usr/share/tessarine/skins/Daylight.asz
shoot quirrel org.example.Quirrel
shoot ferrow org.example.Ferrow
in_root find /home/tester -type f | sed 's/^/  user file: /'

echo "== apt remove --purge"
in_root apt-get remove --purge -y -q ferrow-tessarine | tail -n 2
in_root apt-get autoremove --purge -y -q | tail -n 1
listing > "$shots/after.txt"
comm -13 "$shots/before.txt" "$shots/after.txt" > "$shots/left-behind.txt"
# Packages the dependencies brought that stay installed (base packages recommend them)
# keep their files; what is owned by no installed package is listed.
cat "$root"/var/lib/dpkg/info/*.list | sed 's|^|.|' | sort -u > "$shots/owned.txt"
comm -23 "$shots/left-behind.txt" "$shots/owned.txt" | grep -v '^\./etc/ssl/certs/' > "$shots/unowned.txt" || true
echo "== new files after removal: $(wc -l < "$shots/left-behind.txt"), owned by no installed package (certificate links aside):"
cat "$shots/unowned.txt"
echo "== files of this package left behind:"
grep -iE 'ferrow|tessarine|quirrel|org\.example|kelvane' "$shots/left-behind.txt" || echo "none"
