#!/bin/sh
# Records the bots' outputs for the fixed seeds that tests/app/autoplay/bot_recorded_output_test.cpp
# compares with (tests/data/bots/). Run it after a change that alters what the games do on purpose, and
# commit the new files with the reason; `git diff tests/data/bots` shows what moved.
#   scripts/record-bot-outputs.sh [build dir, default build/dev]
set -e
cd "$(dirname "$0")/.."
build=${1:-build/dev}
cmake --build "$build" --target duopack_tests -j 3
DUOPACK_RECORD_BOTS=1 "$build/duopack_tests" --gtest_filter='Runs/BotRecordedOutput.*'
git status --short tests/data/bots
