#!/bin/sh
# CI's reliability guards, after the dev and asan test suites have built and
# passed (see docs/reliability.md): the long bot runs under the sanitizers,
# a short kill test, and a short run of each reader's fuzz target on top of
# its corpus. (The driver's fuzz corpus is replayed by the test suite itself.)
# Usage: scripts/ci-reliability.sh    (CI_FUZZ_SECONDS: seconds per fuzz target, default 20)
set -eu
cd "$(dirname "$0")/.."

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build/asan/duopack autoplay shop --days 7 >/dev/null
build/asan/duopack autoplay guess --matches 200 >/dev/null

KILL_BINARY=build/asan/duopack scripts/kill-test.sh 5

scripts/install-deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_readers
for t in shelf_snapshot card_collection catalogue language; do
  scripts/fuzz.sh "$t" "${CI_FUZZ_SECONDS:-20}"
done
