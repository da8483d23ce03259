#!/bin/sh
# Runs a test with a home folder of its own: its configuration, data and cache folders (where the bus
# looks for service files, browsers for their hosts) are fresh and empty, and go when it ends. Nothing
# the person running the tests installed or registered (a started program's bus service file, say)
# can reach the test, and nothing the test does reaches them.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-home-XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -p "$home/.config" "$home/.local/share" "$home/.cache"
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
    "$@"
