#!/bin/sh
# Renders the README's pictures into docs/pictures/ with `duopack shot`, each
# after the driver script of the same name in scripts/shots/ (offscreen, in an
# Xvfb server, so no desktop is needed).
# Usage: scripts/screenshots.sh [build dir]   (build/dev by default)
set -eu
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
if [ ! -x "$build/duopack" ]; then
  scripts/install-deps.sh
  cmake --preset dev >/dev/null
  cmake --build --preset dev
  build=build/dev
fi
mkdir -p docs/pictures
shot() {  # name scene size
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    "$build/duopack" shot --scene "$2" --size "$3" --script "scripts/shots/$1.jsonl" --out "docs/pictures/$1.png"
  echo "docs/pictures/$1.png"
}
shot shop-floor Game 960x540
shot till Game 960x540
shot computer Game 960x540
shot match room1 540x960
shot menu menu 540x960
