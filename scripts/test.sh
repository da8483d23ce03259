#!/usr/bin/env bash
# Sets everything up, then runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
# every reader of outside input under the fuzzer, briefly: its seed corpus and a few thousand more runs
cd ..
scripts/fuzz.sh --runs 2000
