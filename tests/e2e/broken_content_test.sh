#!/bin/sh
# A player's content through --data: a task file cut inside a record stops
# start-up with the loader's message; dialog pages that cannot be loaded
# are named on standard error at the end of loading, one line each, and the
# game goes on.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
printf 'wait-screen loading\nquit\n' > loading.script

# The pack's own basic task file, cut in the middle of its first record.
mkdir -p cut/Data/"tsk files"
head -c 50 "$(dirname "$pelmora")/pack/Data/tsk files/PelmoraBasicTasks.tsk" \
    > "cut/Data/tsk files/PelmoraBasicTasks.tsk"
status=0
"$pelmora" --headless --home "$out/home1" --data "$out/cut" --script loading.script 2> cut.err ||
    status=$?
[ "$status" -ne 0 ] || { echo "a cut task file was loaded"; exit 1; }
grep -q "Error loading file incbin::Data/tsk files/PelmoraBasicTasks.tsk" cut.err ||
    { echo "wrong message:"; cat cut.err; exit 1; }

# Two entry pages that cannot be read: folders where the files should be.
mkdir -p "pages/Data/dif files/opening01.dif" "pages/Data/dif files/phone_prank01.dif"
"$pelmora" --headless --home "$out/home2" --data "$out/pages" --script loading.script 2> pages.err
grep -c "^Content file failed to load: " pages.err | grep -qx 2 ||
    { echo "expected two failed pages:"; cat pages.err; exit 1; }
grep -q "^Content file failed to load: incbin::Data/dif files/opening01.dif$" pages.err
grep -q "^Content file failed to load: incbin::Data/dif files/phone_prank01.dif$" pages.err
echo "broken content ok"
