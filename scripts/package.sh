#!/usr/bin/env bash
# Builds the program and its helper, then the Debian package build/quorvel-bookmark_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build
cpack -G DEB
