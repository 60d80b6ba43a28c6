#!/bin/sh
# Installs what the build needs, builds the release preset and plays the
# example driver script, printing its transcript.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target duopack >/dev/null
exec build/release/duopack drive examples/counter.jsonl
