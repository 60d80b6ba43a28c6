#!/bin/sh
# Installs the Debian packages the build needs (as root, or through sudo).
# Does nothing when they are all present already.
# Usage: scripts/install-deps.sh [fuzz]   (fuzz: also clang and its libFuzzer runtime)
set -eu

PACKAGES="cmake ninja-build pkg-config g++ \
  libbullet-dev librecast-dev nlohmann-json3-dev libsqlite3-dev libfmt-dev libcli11-dev \
  libfreetype-dev fonts-wqy-microhei fonts-dejavu-core \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libglfw3-dev libimgui-dev libstb-dev xvfb xauth libgl1-mesa-dri sqlite3"
[ "${1:-}" = fuzz ] && PACKAGES="$PACKAGES clang libclang-rt-14-dev"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing:$missing" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
