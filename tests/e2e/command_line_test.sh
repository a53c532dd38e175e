#!/bin/sh
# Numbers out of range, malformed numbers and empty folder names are
# refused before anything starts, with the usage and a message naming the
# option; so are options that cannot work together, a dump file that could
# never be written and a page to play that is not there. None of them
# starts the game.
set -u
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
refuse() {
    option="$1"
    value="$2"
    status=0
    timeout 30 "$pelmora" --home "$out/home" "$option" "$value" > out.txt 2> err.txt || status=$?
    if [ "$status" -ne 2 ]; then
        echo "$option '$value': exit $status, expected 2"
        exit 1
    fi
    grep -q -- "$option" err.txt || { echo "$option '$value': message:"; cat err.txt; exit 1; }
    grep -q "usage:" err.txt || { echo "$option '$value': no usage"; exit 1; }
}
refuse --simulate 0
refuse --simulate 2147483648
refuse --simulate 4294967296
refuse --simulate 100001
refuse --seed 99999999999
refuse --seed -1
refuse --script-timeout 2147483647
refuse --script-timeout 0
refuse --home ""
refuse --data ""
refuse --script ""
refuse --dump-state ""
# Options of which one would be dropped without a word, refused together
# before anything starts.
refuse_together() {
    expected="$1"
    shift
    status=0
    timeout 30 "$pelmora" --home "$out/home" "$@" > out.txt 2> err.txt || status=$?
    if [ "$status" -ne 2 ]; then
        echo "$*: exit $status, expected 2"
        exit 1
    fi
    grep -q -- "$expected" err.txt || { echo "$*: message:"; cat err.txt; exit 1; }
}
refuse_together "--simulate cannot be combined with --monkey" --simulate 3 --monkey 1
refuse_together "--simulate cannot be combined with --list-resources" --list-resources --simulate 3
refuse_together "--simulate cannot be combined with --script" --simulate 3 --script x.script
refuse_together "--monkey cannot be combined with --script" --monkey 1 --script x.script
refuse_together "--list-resources cannot be combined with --play-page" --list-resources \
    --play-page opening01
refuse_together "--seed is for --simulate runs only" --headless --seed 3
# A dump that could never be written, and a page that is not there.
refuse_together "--dump-state $out/nowhere/d.json: there is no folder $out/nowhere" \
    --headless --dump-state "$out/nowhere/d.json"
mkdir -p folder.json
refuse_together "--dump-state folder.json: that is a folder, not a file" \
    --headless --dump-state folder.json
test ! -e home || { echo "a refused command line created the data folder"; exit 1; }
refuse_together "--play-page no_such_page: no dialog page incbin::Data/dif files/no_such_page.dif" \
    --headless --play-page no_such_page

# The bounds themselves are taken.
timeout 300 "$pelmora" --simulate 1 --seed 4294967295 > sim.txt ||
    { echo "--simulate 1 --seed 4294967295 failed"; exit 1; }
printf 'wait-idle\nquit\n' > quick.script
timeout 300 "$pelmora" --headless --home "$out/home" --script-timeout 86400 \
    --script quick.script || { echo "--script-timeout 86400 failed"; exit 1; }
# A dump that cannot be written at the end: said, and the run fails.
status=0
timeout 300 "$pelmora" --headless --home "$out/home" --script quick.script \
    --dump-state /dev/full 2> full.err || status=$?
[ "$status" -eq 1 ] || { echo "--dump-state /dev/full: exit $status"; exit 1; }
grep -qx "pelmora: --dump-state: cannot write /dev/full" full.err ||
    { echo "--dump-state /dev/full: message:"; cat full.err; exit 1; }
echo "command line ok"
