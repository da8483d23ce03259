#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each of them on its corpus.
#   scripts/fuzz.sh [seconds]   each target for that long (default 60), growing a working corpus in
#                               build-fuzz/corpus/<target>/ from tests/fuzz/corpus/<target>/
#   scripts/fuzz.sh --runs N    each target for N runs from its seed corpus only (the test command)
#   FUZZ_TARGETS="a b" limits the targets; FUZZ_JOBS runs that many targets at once (default 1).
# Prints executions, coverage and findings per target; findings are kept in build-fuzz/findings/.
# Exits non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=""
if [ "${1:-}" = "--runs" ]; then runs="${2:?--runs needs a number}"; elif [ -n "${1:-}" ]; then seconds="$1"; fi

. scripts/packages.sh
install_missing clang libclang-rt-14-dev cmake make pkgconf qt6-base-dev libsqlite3-dev libzip-dev

if [ ! -f build-fuzz/CMakeCache.txt ]; then
    cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build-fuzz -j2 2>&1 | grep -E "error|warning: |Error" || true
test -x build-fuzz/fuzz_settings || { echo "the fuzz targets did not build"; exit 1; }

targets=${FUZZ_TARGETS:-$(cd tests/fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')}
# Leaks are checked; one input may take at most a second and allocate at most 100 MB at once.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
common=(-timeout=1 -malloc_limit_mb=100 -rss_limit_mb=1024 -print_final_stats=1)

run_one() {
    local t=$1 seeds=tests/fuzz/corpus/$1 log=build-fuzz/logs/$1.log
    mkdir -p build-fuzz/findings/$t build-fuzz/logs
    local status=0
    if [ -n "$runs" ]; then
        # new inputs go to a folder of their own, never into the seeds
        rm -rf build-fuzz/brief/$t && mkdir -p build-fuzz/brief/$t
        build-fuzz/$t "${common[@]}" -runs="$runs" -artifact_prefix=build-fuzz/findings/$t/ \
            build-fuzz/brief/$t "$seeds" >"$log" 2>&1 || status=$?
    else
        mkdir -p build-fuzz/corpus/$t
        build-fuzz/$t "${common[@]}" -max_total_time="$seconds" -artifact_prefix=build-fuzz/findings/$t/ \
            build-fuzz/corpus/$t "$seeds" >"$log" 2>&1 || status=$?
    fi
    local execs cov ft corpus found
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
    corpus=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
    found=$(ls build-fuzz/findings/$t | wc -l)
    printf '%-22s %10s runs  cov %6s  ft %6s  corpus %5s  findings %s%s\n' "$t" "$execs" "$cov" "$ft" "$corpus" \
        "$found" "$([ $status = 0 ] || echo "  (exit $status, see $log)")"
    return $status
}

failed=0
jobs=${FUZZ_JOBS:-1}
pids=()
for t in $targets; do
    run_one "$t" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
