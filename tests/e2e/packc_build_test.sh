#!/bin/sh
# packc build: on a terminal it shows what it draws, n of m, and ends with a
# one-line summary; into a log it says nothing. The pictures drawn on every
# core make the same archive as the build's own pack and as a build on one
# core, byte for byte. A second build with nothing changed leaves the
# archive as it is; a changed source builds again.
set -eu
packc="$(dirname "$1")/packc"
built="$(dirname "$1")/pack/pelmora-pack.zip"
out="$2"
src="$(cd "$(dirname "$0")/../../pack" && pwd)"
rm -rf "$out"
mkdir -p "$out"
cp -r "$src" "$out/pack"

# On a terminal (script gives the tool one).
script -qec "'$packc' build '$out/pack' '$out/a'" /dev/null | tr '\r' '\n' > "$out/tty.txt"
grep -q "^.*\[ *[0-9]*/[0-9]*\] drawing Data/graphics/" "$out/tty.txt" ||
    { echo "no drawing progress:"; head -5 "$out/tty.txt"; exit 1; }
total=$(grep -c "\.\(png\|jpg\)$" "$out/tty.txt" || true)
[ "$total" -gt 0 ] || { echo "no pictures named"; exit 1; }
summary=$(grep "packc: [0-9]* pictures, [0-9]* sounds, [0-9]* pages, archive [0-9.]* MB, [0-9.]* s" "$out/tty.txt") ||
    { echo "no summary line:"; tail -3 "$out/tty.txt"; exit 1; }
pictures=$(find "$out/a/Data/graphics" "$out/a/Data/menus" -type f | wc -l)
echo "$summary" | grep -q "packc: $pictures pictures, " ||
    { echo "summary '$summary' does not count the $pictures pictures"; exit 1; }
echo "$summary" | grep -q ", $(ls "$out/a/Data/dif files" | wc -l) pages," ||
    { echo "summary '$summary' does not count the pages"; exit 1; }
grep -q "\[$pictures/$pictures\] drawing" "$out/tty.txt" ||
    { echo "the last picture's step is missing"; exit 1; }
if [ -f "$built" ]; then
    cmp "$built" "$out/a/pelmora-pack.zip" ||
        { echo "the archive differs from the build's own pack"; exit 1; }
fi
# On one core (one thread doing every job in turn) the same archive again.
if command -v taskset > /dev/null && [ "$(nproc)" -gt 1 ]; then
    taskset -c 0 "$packc" build "$out/pack" "$out/one"
    cmp "$out/a/pelmora-pack.zip" "$out/one/pelmora-pack.zip" ||
        { echo "the archive made on one core differs"; exit 1; }
    rm -rf "$out/one"
fi

# Nothing changed: nothing drawn, nothing said in a log, the archive kept.
before=$(cksum < "$out/a/pelmora-pack.zip")
"$packc" build "$out/pack" "$out/a" > "$out/quiet.txt" 2>&1
[ ! -s "$out/quiet.txt" ] || { echo "packc spoke into a log:"; cat "$out/quiet.txt"; exit 1; }
[ "$(cksum < "$out/a/pelmora-pack.zip")" = "$before" ] || { echo "the archive changed"; exit 1; }
script -qec "'$packc' build '$out/pack' '$out/a'" /dev/null | tr '\r' '\n' > "$out/again.txt"
grep -q "packc: pack up to date" "$out/again.txt" ||
    { echo "an unchanged pack was not up to date:"; cat "$out/again.txt"; exit 1; }
if grep -q "drawing" "$out/again.txt"; then echo "an unchanged pack was drawn again"; exit 1; fi

# A changed source (a page's text) builds again.
sed -i 's/The city is waiting\./The town is waiting./' "$out/pack/dialog/help.yaml"
script -qec "'$packc' build '$out/pack' '$out/a'" /dev/null | tr '\r' '\n' > "$out/changed.txt"
grep -q "packc: [0-9]* pictures" "$out/changed.txt" ||
    { echo "a changed pack was not built again:"; tail -3 "$out/changed.txt"; exit 1; }
[ "$(cksum < "$out/a/pelmora-pack.zip")" != "$before" ] || { echo "the archive did not change"; exit 1; }
echo "packc build ok"
