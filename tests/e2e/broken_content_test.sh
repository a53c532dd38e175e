#!/bin/sh
# A player's content through --data: a task file cut inside a record stops
# start-up with the loader's message; dialog pages that cannot be loaded
# (folders, empty, cut or random files, entry pages or not) are named on
# standard error at the end of loading, one line each with the reason, the
# game goes on, and a page reached that did not load stays missing; a font
# description that is empty or random stops start-up naming it.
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
grep -qx "Content file failed to load: incbin::Data/dif files/opening01.dif: it cannot be read" \
    pages.err
grep -qx "Content file failed to load: incbin::Data/dif files/phone_prank01.dif: it cannot be read" \
    pages.err

# Pages that are files but no pages, entry pages or not: empty, cut short,
# random bytes. Each is named with the reason at the end of loading, and the
# game goes on.
pack="$(dirname "$pelmora")/pack/Data/dif files"
dif="broken/Data/dif files"
mkdir -p "$dif"
: > "$dif/opening02.dif"
head -c 100 "$pack/Park_opening002.dif" > "$dif/Park_opening002.dif"
head -c 700 /dev/urandom > "$dif/Ending_Allen04.dif"
"$pelmora" --headless --home "$out/home3" --data "$out/broken" --script loading.script \
    2> broken.err || { echo "broken pages stopped the game:"; cat broken.err; exit 1; }
grep -c "^Content file failed to load: " broken.err | grep -qx 3 ||
    { echo "expected three failed pages:"; cat broken.err; exit 1; }
grep -qx "Content file failed to load: incbin::Data/dif files/opening02.dif: the file is empty" \
    broken.err
grep -qx "Content file failed to load: incbin::Data/dif files/Park_opening002.dif: the file ends inside the page (100 bytes)" \
    broken.err
grep -q "^Content file failed to load: incbin::Data/dif files/Ending_Allen04.dif: " broken.err

# Every page of the pack replaced by random bytes: every one is named.
pages=$(ls "$pack" | wc -l)
mkdir -p "random/Data/dif files"
for page in "$pack"/*.dif; do
    head -c 400 /dev/urandom > "random/Data/dif files/$(basename "$page")"
done
"$pelmora" --headless --home "$out/home4" --data "$out/random" --script loading.script \
    2> random.err || { echo "random pages stopped the game:"; cat random.err; exit 1; }
grep -c "^Content file failed to load: " random.err | grep -qx "$pages" ||
    { echo "expected $pages failed pages:"; head random.err; exit 1; }

# A page reached that did not load: the page stays and says which is
# missing, as for a page that is not there.
cat > reach.script <<'SCRIPT'
wait-screen loading
wait-idle
click CLICKHERE
wait-screen pageplayer
wait-idle
ticks 5
click-at 400 300
ticks 5
click-at 400 300
ticks 400
expect Dialog.page == opening01
expect Dialog.missingPage == opening02.dif
quit
SCRIPT
"$pelmora" --headless --home "$out/home5" --data "$out/broken" --play-page opening01 \
    --script reach.script 2> reach.err || { echo "reaching a broken page:"; cat reach.err; exit 1; }

# Font descriptions that are empty or random bytes are refused by name.
mkdir -p fonts/Data/fonts
for kind in empty random; do
    if [ "$kind" = empty ]; then
        : > fonts/Data/fonts/Menu18.fnt
    else
        head -c 2000 /dev/urandom > fonts/Data/fonts/Menu18.fnt
    fi
    status=0
    "$pelmora" --headless --home "$out/home6" --data "$out/fonts" --script loading.script \
        2> "font-$kind.err" || status=$?
    [ "$status" -ne 0 ] || { echo "a font description of $kind bytes was taken"; exit 1; }
    grep -q "Error loading file incbin::Data/fonts/Menu18.fnt" "font-$kind.err" ||
        { echo "font $kind: wrong message:"; cat "font-$kind.err"; exit 1; }
done
echo "broken content ok"
