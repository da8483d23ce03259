#!/usr/bin/env bash
# Starts the real program under Xvfb with openbox on a store of one user with many Bookmarks and an
# automatic login, and measures the time from the start to the logged-in view (the window's caption
# tells the current row) and the resident memory once it stands, the best of three starts after one
# that completes the word index. The rows are stored Subcategory by Subcategory (50 Categories of 10),
# as an import stores them.
#   bench/startup.sh [Bookmarks, default 100000] [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-100000}
build=$(cd "${2:-build}" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"; fi
work=$(mktemp -d)
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; rm -rf "$work"' EXIT
app=$work/app
mkdir -p "$app" "$work/home" "$work/config/quorvelbookmark"
cp "$build/quorvel-bookmark" "$build/quorvel-bookmark-host" "$app/"
printf '[software\\quorvelbookmark\\reg]\nnewuser=1\n' >"$work/config/quorvelbookmark/registry.ini"
# "#13" is the stored form of the password "x" for user0
printf '[common]\nbrowser=/bin/true\nlast user=user0\n[user0]\nauto=1\npassword=#13\n' >"$app/myini.ini"
"$build/bench/bench_import_crash" check "$app" >/dev/null # a new store
python3 - "$app/database.mdb" "$rows" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.create_collation("unicase", lambda a, b: (a.casefold() > b.casefold()) - (a.casefold() < b.casefold()))
db.execute("insert into dl_table (mepuser, meppassword) values ('user0', 'x')")
n = int(sys.argv[2])
db.executemany('insert into my_address ("user", main_name, child_name, "name", address, mylevel, mytime, "number") '
               'values (?, ?, ?, ?, ?, ?, ?, ?)',
               (("user0", "Category %d" % (i * 50 // n), "Sub %d" % (i * 500 // n % 10), "Page %d of a site" % i,
                 "https://www.example%d.org/page/%d" % (i % 997, i), "A", "2026-01-02 03:04:05", i % 37)
                for i in range(n)))
db.commit()
PY
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/home/.local/share QT_QPA_PLATFORM=xcb
indexed() { python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute('select indexed = (select max(id) from my_address) from bookmark_words_state').fetchone()[0])" "$app/database.mdb"; }
best_ms=999999 best_kb=0
for run in 0 1 2 3; do
    start=$(date +%s%N)
    "$app/quorvel-bookmark" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "Current/Total" >/dev/null 2>&1; do
        sleep 0.005
        if [ $(( ($(date +%s%N) - start) / 1000000 )) -gt 60000 ]; then
            echo "no logged-in view after a minute" >&2
            kill "$pid"
            exit 1
        fi
    done
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ "$run" = 0 ]; then
        until [ "$(indexed)" = 1 ]; do sleep 0.2; done # the first start indexes the rows in the background
        echo "first start (the rows not yet indexed): logged in after $ms ms"
    else
        sleep 1.5
        kb=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
        anon=$(awk '/RssAnon/ { print $2 }' "/proc/$pid/status")
        echo "start $run: logged in after $ms ms, resident memory $(( kb / 1024 )) MB ($(( anon / 1024 )) MB of it the program's own, the rest mapped files)"
        if [ "$ms" -lt "$best_ms" ]; then best_ms=$ms best_kb=$kb; fi
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
done
echo "$rows Bookmarks: start to the logged-in view $best_ms ms, resident memory $(( best_kb / 1024 )) MB (best of 3)"
