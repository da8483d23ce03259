#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), then configures and builds into build/.
# Safe to repeat: it installs nothing and rebuilds nothing when nothing changed.
#   scripts/setup.sh          what the program needs, and the program
#   scripts/setup.sh --tests  also what the tests need, and everything (tests and benchmarks)
set -euo pipefail
cd "$(dirname "$0")/.."

tests=0
[ "${1:-}" = "--tests" ] && tests=1

packages=(cmake g++ make pkgconf qt6-base-dev libsqlite3-dev libzip-dev dbus dbus-bin xdg-utils fonts-dejavu-core)
if [ $tests = 1 ]; then
    # the real program on a real X display, driven through the desktop's accessibility interface
    packages+=(xvfb xauth xdotool openbox wmctrl at-spi2-core python3 python3-pyatspi python3-gi gir1.2-atspi-2.0 gir1.2-glib-2.0 libglib2.0-bin)
    # the browser extension in real headless browsers: Chromium driven by playwright-core on Node.js,
    # Firefox ESR through its own debugging protocol
    packages+=(chromium firefox-esr)
    # the installed program: the desktop's validators of the menu entry and the AppStream file
    packages+=(desktop-file-utils appstream lintian)
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then packages+=(nodejs npm); fi
fi
. scripts/packages.sh
install_missing "${packages[@]}"

if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if [ $tests = 1 ]; then
    # the test's Node.js packages, as the lock file pins them
    if [ ! -d tests/e2e/node_modules ] || [ tests/e2e/package-lock.json -nt tests/e2e/node_modules ]; then
        (cd tests/e2e && npm ci --no-audit --no-fund >/dev/null)
    fi
    cmake --build build -j2
else
    cmake --build build -j2 --target quorvel-bookmark quorvel-bookmark-host program_data program_docs
fi
