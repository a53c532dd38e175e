#!/bin/sh
# Numbers out of range, malformed numbers and empty folder names are
# refused before anything starts, with the usage and a message naming the
# option; none of them starts the game.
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
test ! -e home || { echo "a refused command line created the data folder"; exit 1; }

# The bounds themselves are taken.
timeout 300 "$pelmora" --simulate 1 --seed 4294967295 > sim.txt ||
    { echo "--simulate 1 --seed 4294967295 failed"; exit 1; }
printf 'wait-idle\nquit\n' > quick.script
timeout 300 "$pelmora" --headless --home "$out/home" --script-timeout 86400 \
    --script quick.script || { echo "--script-timeout 86400 failed"; exit 1; }
echo "command line ok"
