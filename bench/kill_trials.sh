#!/usr/bin/env bash
# Kills an import of 100,000 links (the project's shared generator) with SIGKILL at random moments and
# opens the store after each: it must open, pass the engine's integrity check and hold all of the
# import's rows or none of them.
#   bench/kill_trials.sh [trials, default 20] [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
trials=${1:-20}
build=${2:-build}
tool=$build/bench/bench_import_crash
generator=${GENERATOR:-../shared/bench/gen_bookmarks.py}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$generator" --links 100000 --out "$work/links.html" --seed 3 >/dev/null
# How long a whole import takes here, to spread the kills over it.
mkdir "$work/whole"
start=$(date +%s%N)
"$tool" import "$work/whole" "$work/links.html" >/dev/null
whole_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "a whole import: $whole_ms ms; $trials trials"
failures=0 all=0 none=0
for i in $(seq 1 "$trials"); do
    dir="$work/t$i"
    mkdir "$dir"
    "$tool" check "$dir" >/dev/null # a new store with its one account
    "$tool" import "$dir" "$work/links.html" >/dev/null &
    pid=$!
    sleep "$(awk -v r="$RANDOM" -v w="$whole_ms" 'BEGIN { printf "%.3f", (r / 32767) * w * 1.3 / 1000 }')"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    read -r rows check < <("$tool" check "$dir") || { rows=x; check="cannot open"; }
    if [ "$check" != ok ] || { [ "$rows" != 0 ] && [ "$rows" != 100000 ]; }; then
        echo "trial $i: $rows rows, $check"
        failures=$((failures + 1))
    elif [ "$rows" = 0 ]; then none=$((none + 1)); else all=$((all + 1)); fi
    rm -rf "$dir"
done
echo "trials: $trials; the import's rows all there: $all; none there: $none; damaged or partial: $failures"
[ "$failures" = 0 ]
