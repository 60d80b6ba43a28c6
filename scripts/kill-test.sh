#!/bin/sh
# Kill test: the shop and the guessing bots play on one preference store and
# are killed with SIGKILL at random moments, N times, each run going on from
# what the last one stored.
# Usage: scripts/kill-test.sh N [SEED]     (KILL_BINARY: a built duopack; dev build by default)
# After every kill:
#   - the store passes SQLite's integrity_check;
#   - "HISTORY_COINS" - "COINS" is what was spent on what the store says is owned:
#     a whole number of 20-coin colours and 100-coin boards, at most 20 per colour
#     owned ("BOARD_COLOR_<n>" 1 beyond the two free ones) and 100 per board owned
#     ("BOARD_<n>" 1 beyond board 0): a colour may also be a roulette prize and a board
#     a video unlock, which cost nothing; and "HISTORY_COINS" never falls;
#   - the next run opens the store without a store error.
# Every tenth kill, and at the end, both bots also play a short run to its end: each must
# start from the values the store holds after the kill (the shop's starting money is the
# stored "Money"), find its books in agreement with the store, and exit 0.
# Delays come from SEED (default 1): the same N and SEED give the same delays (where a
# delay lands in a run depends on the machine's speed).
# KILL_SPENT_CHECK=count counts kills that broke "HISTORY_COINS" - "COINS" instead of
# stopping at the first, and fails at the end (to measure how often a kill falls between
# the two writes of a grant); =warn reports them without failing.
set -eu
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 N [SEED]" >&2; exit 2; }
n="$1"; seed="${2:-1}"
bin="${KILL_BINARY:-build/dev/duopack}"
if [ -z "${KILL_BINARY:-}" ]; then
  scripts/install-deps.sh
  [ -f build/dev/build.ninja ] || cmake --preset dev >/dev/null
  cmake --build --preset dev --target duopack >/dev/null
fi
command -v sqlite3 >/dev/null || { echo "$0: needs the sqlite3 tool" >&2; exit 2; }

work=$(mktemp -d /tmp/duopack-kill-XXXXXX)
trap 'rm -rf "$work"' EXIT
store="$work/prefs.db"

value() { sqlite3 -readonly "$store" "SELECT v FROM kv WHERE k = '$1'" 2>/dev/null || true; }
fail() { echo "kill test: after kill $i: $*" >&2; exit 1; }
store_errors() { grep -h "preference store:" "$@" 2>/dev/null || true; }

# The delays, in milliseconds, 30 .. 2500: long enough to be anywhere in a run,
# from opening the store to the middle of a game day.
awk -v n="$n" -v seed="$seed" 'BEGIN { srand(seed); for (i = 0; i < n; i++) print int(30 + rand() * 2470) }' \
  > "$work/delays"

last_history=0
broken=0
i=0
# Every bot reads /dev/null: the loop's own input is the list of delays.
while read -r ms; do
  i=$((i + 1))
  if [ $((i % 2)) -eq 1 ]; then
    "$bin" autoplay shop --days 1000 --seed "$i" --store "$store" </dev/null >"$work/out" 2>"$work/err" &
  else
    "$bin" autoplay guess --matches 1000000 --seed "$i" --store "$store" </dev/null >"$work/out" 2>"$work/err" &
  fi
  pid=$!
  sleep "$(awk -v ms="$ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  errors=$(store_errors "$work/err")
  [ -z "$errors" ] || fail "the run reported: $errors"
  [ -f "$store" ] || continue  # killed before the store was created
  check=$(sqlite3 -readonly "$store" "PRAGMA integrity_check" 2>&1)
  [ "$check" = ok ] || fail "integrity_check: $check"
  coins=$(value COINS); history=$(value HISTORY_COINS)
  if [ -n "$coins" ] && [ -n "$history" ]; then
    colours=$(sqlite3 -readonly "$store" "SELECT count(*) FROM kv WHERE k GLOB 'BOARD_COLOR_[0-9]*' AND v = 1 AND k NOT IN ('BOARD_COLOR_0', 'BOARD_COLOR_1')")
    boards=$(sqlite3 -readonly "$store" "SELECT count(*) FROM kv WHERE k GLOB 'BOARD_[0-9]*' AND v = 1 AND k <> 'BOARD_0'")
    spent=$((history - coins))
    if [ "$spent" -lt 0 ] || [ $((spent % 20)) -ne 0 ] || [ "$spent" -gt $((20 * colours + 100 * boards)) ]; then
      what="HISTORY_COINS $history - COINS $coins is not what $colours colours and $boards boards cost"
      [ -n "${KILL_SPENT_CHECK:-}" ] || fail "$what"
      broken=$((broken + 1))
      echo "kill test: after kill $i: $what" >&2
    fi
    [ "$history" -ge "$last_history" ] || fail "HISTORY_COINS fell from $last_history to $history"
    last_history=$history
  fi
  if [ $((i % 10)) -eq 0 ] || [ "$i" -eq "$n" ]; then
    money=$(value Money)
    "$bin" autoplay shop --days 1 --seed "$i" --store "$store" </dev/null >"$work/out" 2>"$work/err" ||
      fail "a complete shop run failed: $(tail -n 5 "$work/err")"
    if [ -n "$money" ]; then
      start=$(awk -v m="$money" 'BEGIN { printf "%.2f", m }')
      grep -q "money: $start at the start" "$work/out" ||
        fail "the shop started from $(grep 'at the start' "$work/out"), not the stored $start"
    fi
    "$bin" autoplay guess --matches 1 --seed "$i" --store "$store" </dev/null >"$work/out" 2>"$work/err" ||
      fail "a complete guessing run failed: $(tail -n 5 "$work/err")"
    errors=$(store_errors "$work/err" "$work/out")
    [ -z "$errors" ] || fail "a complete run reported: $errors"
    last_history=$(value HISTORY_COINS)
  fi
done < "$work/delays"
if [ "$broken" -gt 0 ]; then
  echo "kill test: $n kills survived (seed $seed); $broken left HISTORY_COINS - COINS off" >&2
  [ "${KILL_SPENT_CHECK:-}" = warn ] || exit 1
  exit 0
fi
echo "kill test: $n kills survived (seed $seed); store intact, books agree"
