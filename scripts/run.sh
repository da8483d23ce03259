#!/usr/bin/env bash
# Sets up and builds what the program needs (the program and its browser helper, not the tests),
# installs it into a prefix in your home folder ($QUORVEL_PREFIX, by default ~/.local, which also
# gives you a menu entry) and starts the installed copy. Its bookmarks and settings live in
# ~/.local/share/quorvel-bookmark, outside build/: deleting or rebuilding build/ loses nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
prefix=${QUORVEL_PREFIX:-$HOME/.local}
cmake --install build --prefix "$prefix" --strip >/dev/null
# The menu entry starts this copy by its full path: the prefix's bin/ need not be on the PATH (for
# ~/.local/bin it is not until the next login, and never for root).
entry="$prefix/share/applications/quorvel-bookmark.desktop"
if [ -f "$entry" ]; then
    exe="$prefix/bin/quorvel-bookmark"
    case "$exe" in *" "*) exe="\"$exe\"" ;; esac # a path with blanks is quoted, as the menu reads it
    sed -i "s|^Exec=quorvel-bookmark|Exec=$exe|; s|^TryExec=quorvel-bookmark|TryExec=$prefix/bin/quorvel-bookmark|" "$entry"
fi
data=${XDG_DATA_HOME:-$HOME/.local/share}/quorvel-bookmark
# Earlier versions of this script kept the files in build/: they come along once.
if [ ! -e "$data/database.mdb" ] && [ -e build/database.mdb ]; then
    mkdir -p "$data"
    for f in build/*.mdb build/myini.ini build/search.ini; do [ -e "$f" ] && cp -p "$f" "$data/"; done
    echo "Copied your bookmarks and settings from build/ to $data"
fi
echo "Your bookmarks and settings are in $data"
exec "$prefix/bin/quorvel-bookmark" "$@"
