#!/bin/sh
# Runs one script headless in a fresh home folder: run-script.sh PELMORA SCRIPT OUTDIR.
# Screenshots and dumps named in the script land in OUTDIR.
set -eu
pelmora="$1"
script="$2"
out="$3"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
exec "$pelmora" --headless --home "$out/home" --script "$script" --dump-state "$out/final.json"
