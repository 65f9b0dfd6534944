#!/bin/sh
# Peak resident memory and wall time of the garden run (garden.script), with
# only the frames a shot needs drawn and with every frame drawn.
# Usage: bench/maingame/garden-run.sh BUILDDIR
set -e
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
game="$build/game/merrow"
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
for mode in "" --draw-all; do
    rm -rf "$user"/*
    /usr/bin/time -f "${mode:-shots only}: peak %M KB, %e s" "$game" --headless --fixed-step --seed 1 \
        --user-dir "$user" --script "$here/garden.script" $mode >/dev/null
done
