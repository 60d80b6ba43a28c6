#!/bin/sh
# Runs one fuzz target for a bounded time on top of its committed corpus.
# Usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   TARGET: shelf_snapshot, card_collection, catalogue, language or driver
# Builds the target with the "fuzz" preset (clang, libFuzzer, address and
# undefined-behaviour sanitizers) when needed. New inputs the run finds go to
# build/fuzz/corpus/TARGET (the committed corpus under fuzz/corpus/ is only
# read); a finding is written to build/fuzz/findings/ and the script fails:
# add the input to fuzz/corpus/TARGET and a regression test for it.
# Prints the executions done ("TARGET: N executions in S s").
set -eu
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2; exit 2; }
target="$1"; seconds="$2"; shift 2
[ -d "fuzz/corpus/$target" ] || { echo "$0: no fuzz target \"$target\"" >&2; exit 2; }

scripts/install-deps.sh fuzz
[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${target}_fuzz" -j "${FUZZ_JOBS:-3}" >/dev/null

work="build/fuzz/corpus/$target"
findings="build/fuzz/findings"
mkdir -p "$work" "$findings"
log="build/fuzz/$target.log"
dict=""
[ -f "fuzz/dict/$target.dict" ] && dict="-dict=fuzz/dict/$target.dict"
# The driver target keeps one world across inputs, so libFuzzer's leak check
# after an input (which takes a world grown by it for a leak) means nothing
# there; and its inputs reach tens of thousands of coverage features each,
# which the entropic schedule weighs one by one on every execution (about
# half the time of a run). Leaks are still reported when the process ends.
extra=""
[ "$target" = driver ] && extra="-entropic=0 -detect_leaks=0"
status=0
# Run from a scratch folder: whatever a target writes lands there. With
# -jobs=N each job logs to build/fuzz/fuzz-<n>.log; their executions are summed.
rm -f build/fuzz/fuzz-*.log
(cd build/fuzz && "./fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
  -max_len=8192 -print_final_stats=1 -artifact_prefix="findings/$target-" $extra \
  $(echo "$dict" | sed 's|=fuzz/|=../../fuzz/|') "$@" "corpus/$target" "../../fuzz/corpus/$target") \
  >"$log" 2>&1 || status=$?
runs=$(cat "$log" build/fuzz/fuzz-*.log 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' |
  awk '{ n += $1 } END { print n + 0 }')
echo "$target: ${runs:-0} executions in $seconds s"
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  echo "$target: FINDING (exit $status); see $log and $findings/" >&2
  exit 1
fi
