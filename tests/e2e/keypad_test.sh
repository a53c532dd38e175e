#!/bin/sh
# The mortgage keypad page (keypad/pages.yaml): compiled by packc into a
# content folder of page files only, then played headless by the page player
# with --data, checked by keypad/keypad.script.
set -eu
pelmora="$1"
packc="$(dirname "$1")/packc"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"
mkdir -p "$out/src/art" "$out/src/audio" "$out/src/tasks" "$out/src/dialog" "$out/data/Data"
# The smallest pack packc builds: the palette, the items and empty lists.
cp "$here/../../pack/art/palette.yaml" "$out/src/art/"
cp "$here/../../pack/items.yaml" "$out/src/"
echo "fonts: []" > "$out/src/fonts.yaml"
echo "effects: []" > "$out/src/audio/effects.yaml"
echo "tracks: []" > "$out/src/audio/music.yaml"
echo "lines: []" > "$out/src/audio/speech.yaml"
for f in basic premium professional personal; do echo "tasks: []" > "$out/src/tasks/$f.yaml"; done
cp "$here/keypad/pages.yaml" "$out/src/dialog/"
"$packc" build "$out/src" "$out/built"
# Only the pages go into the folder: the game keeps its own items and tasks.
cp -r "$out/built/Data/dif files" "$out/data/Data/"
cd "$out"
"$pelmora" --headless --home "$out/home" --data "$out/data" --play-page k_start \
    --script "$here/keypad/keypad.script" --dump-state "$out/final.json"
echo "keypad ok"
