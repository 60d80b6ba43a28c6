#!/bin/sh
# Installs what the build needs, builds a preset and runs the test suite.
# Usage: scripts/run-tests.sh [preset]
# The default is the sanitizer build (asan): it runs every test under the address and
# undefined-behaviour sanitizers, and one build of it costs CI less than a plain Debug
# build followed by a sanitizer build. "dev" gives the plain Debug build.
set -eu
cd "$(dirname "$0")/.."
preset="${1:-asan}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
