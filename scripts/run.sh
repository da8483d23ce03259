#!/usr/bin/env bash
# Sets everything up, then starts the program from build/ (its files live beside it there).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/quorvel-bookmark
