#!/usr/bin/env bash
# Side by side with buku, the command-line bookmark manager of Debian, on one file of the project's
# shared generator: the import, a two-keyword search (rows holding both, anywhere in title, address or
# description) and the export to bookmark HTML. Ours are timed inside the process (bench_compare);
# buku's are whole commands, as a user runs them (its start is about 0.2 s of each).
#   bench/compare.sh [links, default 100000] [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
links=${1:-100000}
build=${2:-build}
generator=${GENERATOR:-../shared/bench/gen_bookmarks.py}
missing=()
command -v buku >/dev/null || missing+=(buku)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" = 0 ]; then apt-get install -y -q "${missing[@]}" >/dev/null
    else sudo apt-get install -y -q "${missing[@]}" >/dev/null; fi
fi
[ -x "$build/bench/bench_compare" ] || cmake --build "$build" -j2 --target bench_compare >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$generator" --links "$links" --out "$work/links.html" --seed 1 2>/dev/null
keywords=(guide kernel)

declare -A ours
while read -r name value; do ours[$name]=$value; done < <("$build/bench/bench_compare" "$work/links.html" "${keywords[@]}")

# buku keeps its store under XDG_DATA_HOME; a home of its own keeps the real one out of it.
export HOME=$work/home XDG_DATA_HOME=$work/data
mkdir -p "$HOME" "$XDG_DATA_HOME"
now() { date +%s%N; }
start=$(now)
/usr/bin/time -f "%M" -o "$work/buku-mem" buku --nostdin --tacit -i "$work/links.html" </dev/null >/dev/null 2>&1
buku_import=$(( ($(now) - start) / 1000000 ))
buku_mem=$(( $(cat "$work/buku-mem") / 1024 ))
buku_rows=$(python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute('select count(*) from bookmarks').fetchone()[0])" "$XDG_DATA_HOME/buku/bookmarks.db")
best() { # the best of three runs of a command, in ms
    local b=999999999 s e
    for _ in 1 2 3; do
        s=$(now); "$@" </dev/null >"$work/out" 2>/dev/null; e=$(( ($(now) - s) / 1000000 ))
        [ "$e" -lt "$b" ] && b=$e
    done
    echo "$b"
}
buku_search=$(best buku --nostdin --np --nc --deep --sall "${keywords[@]}")
buku_found=$(grep -cE '^ *[0-9]+\. ' "$work/out" || true)
buku_export=$(best buku --nostdin --tacit -e "$work/buku-export.html")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.1fx", b / a; else print "-" }'; }
printf '%s links of %s\n\n' "$links" "$generator"
printf '%-36s %14s %14s %10s\n' work "Quorvel (ms)" "buku (ms)" "buku/ours"
printf '%-36s %14s %14s %10s\n' "import (rows: ${ours[import_rows]} / $buku_rows)" "${ours[import]}" "$buku_import" "$(ratio "${ours[import]}" "$buku_import")"
printf '%-36s %14s %14s %10s\n' "peak memory of the import (MB)" "${ours[import_peak_mb]}" "$buku_mem" "$(ratio "${ours[import_peak_mb]}" "$buku_mem")"
printf '%-36s %14s %14s %10s\n' "search \"${keywords[*]}\" (${ours[search_rows]} / $buku_found)" "${ours[search]}" "$buku_search" "$(ratio "${ours[search]}" "$buku_search")"
printf '%-36s %14s %14s %10s\n' "export to bookmark HTML" "${ours[export]}" "$buku_export" "$(ratio "${ours[export]}" "$buku_export")"
printf '\nours: the first search after the import %s ms (every row read while the word index is made in the\nbackground); the index complete %s ms after the import began\n' "${ours[first_search]}" "${ours[indexed_after_import]}"
