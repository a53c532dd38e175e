#!/bin/sh
# Draws every state of the reference scripts headless: draw.sh PELMORA OUTDIR.
# Each script runs in a fresh home under OUTDIR/runs/NAME; every screenshot
# it takes (the state's name) is gathered in OUTDIR/shots.
set -eu
pelmora="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out/runs" "$out/shots"
mkdir -p "$out/runs" "$out/shots"
for script in "$here"/scripts/*.script; do
    name="$(basename "$script" .script)"
    run="$out/runs/$name"
    mkdir -p "$run"
    if ! (cd "$run" && "$pelmora" --headless --home "$run/home" --script "$script" \
        --dump-state "$run/final.json" > "$run/log.txt" 2>&1); then
        echo "the reference script $name.script failed:"
        tail -5 "$run/log.txt"
        exit 1
    fi
    for shot in "$run"/*.png; do
        [ -e "$shot" ] || continue
        state="$(basename "$shot")"
        if [ -e "$out/shots/$state" ]; then
            echo "two scripts draw the state ${state%.png}"
            exit 1
        fi
        mv "$shot" "$out/shots/$state"
    done
done
