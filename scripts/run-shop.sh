#!/bin/sh
# Installs what the build needs, builds the release preset and lets the shop bot
# play the card shop (two game days by default), printing the table of its days.
# Usage: scripts/run-shop.sh [autoplay shop options, e.g. --days 3 --seed 7]
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target duopack >/dev/null
if [ "$#" -eq 0 ]; then set -- --days 2; fi
exec build/release/duopack autoplay shop "$@"
