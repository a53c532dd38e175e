#!/bin/sh
# The same input gives the same game: a headless run takes every seed of the
# random numbers from its virtual clock, so two runs of one script from the
# same start leave byte-identical dumps (all but the Cost section, which
# measures what the run cost the machine in real time). Checked on the
# outings (sales, random follow-up pages, blinking portraits), the morning
# mail (the employers' answers) and the whole play-through, each run twice
# in the same folder.
set -eu
pelmora="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"
mkdir -p "$out"

# A dump without its Cost section.
state() {
    sed '/^  "Cost": {$/,/^  },$/d' "$1"
}

# Every dump of the first run against the same dump of the second.
compare() {
    name="$1"
    count=0
    for first in "$out/$name-1"/*.json; do
        [ -f "$first" ] || continue
        file=$(basename "$first")
        second="$out/$name-2/$file"
        [ -f "$second" ] || { echo "$name: the second run wrote no $file"; exit 1; }
        state "$first" > "$out/first.json"
        state "$second" > "$out/second.json"
        grep -q '"screen"' "$out/first.json" || { echo "$name: $file holds no state"; exit 1; }
        if grep -q '"Cost"' "$out/first.json"; then
            echo "$name: the Cost section of $file was not set aside"
            exit 1
        fi
        if ! cmp -s "$out/first.json" "$out/second.json"; then
            echo "$name: $file differs between two runs of the same script:"
            diff "$out/first.json" "$out/second.json" | head -40
            exit 1
        fi
        count=$((count + 1))
    done
    [ "$count" -gt 0 ] || { echo "$name: no dumps to compare"; exit 1; }
    echo "$name: $count dumps the same in both runs"
}

# Runs a test command twice into the same folder, so that the paths in the
# dumps agree, and keeps each run's folder.
twice() {
    name="$1"
    shift
    for run in 1 2; do
        if ! "$@" "$out/run" > "$out/$name-$run.log" 2>&1; then
            echo "$name: run $run failed:"
            tail -20 "$out/$name-$run.log"
            exit 1
        fi
        mv "$out/run" "$out/$name-$run"
    done
    compare "$name"
}

twice outings "$here/run-script.sh" "$pelmora" "$here/scripts/outings.script"
twice mail "$here/run-script.sh" "$pelmora" "$here/scripts/mail_once.script"
twice playthrough "$here/playthrough_test.sh" "$pelmora"
echo "reproducible ok"
