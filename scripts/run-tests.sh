#!/bin/sh
# Installs what the build needs, builds the Debug preset and runs the test suite.
# Usage: scripts/run-tests.sh [preset]   (dev by default; asan for the sanitizer build)
set -eu
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
