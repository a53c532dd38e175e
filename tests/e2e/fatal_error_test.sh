#!/bin/sh
# An error that reaches the crash handler (here a player's font picture that
# is no picture, or a font description with an absurd scale, both read
# before the window opens) writes the error log and leaves no clean-exit
# marker, so the next start knows the run crashed.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/mod/Data/fonts"
cd "$out"
printf 'wait-idle\nquit\n' > quick.script
# A clean run first, so a marker is there to be kept or not.
"$pelmora" --headless --home "$out/home" --script quick.script
test -f home/Corvenna/Pelmora/GoodExit.dat || { echo "no marker after a clean run"; exit 1; }

echo "not a picture" > mod/Data/fonts/Menu18.png
status=0
"$pelmora" --headless --home "$out/home" --data "$out/mod" --script quick.script 2> png.err ||
    status=$?
[ "$status" -ne 0 ] || { echo "a broken font picture did not stop the game"; exit 1; }
grep -q "Error loading bitmap incbin::Data/fonts/Menu18.png" home/Corvenna/Pelmora/ErrorLog.txt ||
    { echo "no error log for the broken picture"; exit 1; }
test ! -f home/Corvenna/Pelmora/GoodExit.dat ||
    { echo "the crashed run wrote the clean-exit marker"; exit 1; }

rm mod/Data/fonts/Menu18.png home/Corvenna/Pelmora/ErrorLog.txt
"$pelmora" --headless --home "$out/home" --script quick.script
printf 'scaleF=1e30\r\ncommon lineHeight=23 base=19 scaleW=128 scaleH=256 pages=1 packed=0\r\n' \
    > mod/Data/fonts/Menu18.fnt
status=0
"$pelmora" --headless --home "$out/home" --data "$out/mod" --script quick.script 2> err.txt ||
    status=$?
[ "$status" -ne 0 ] || { echo "an unusable font did not stop the game"; exit 1; }
grep -q "Error loading file incbin::Data/fonts/Menu18.fnt" err.txt ||
    { echo "wrong message:"; cat err.txt; exit 1; }
grep -q "Error loading file incbin::Data/fonts/Menu18.fnt" home/Corvenna/Pelmora/ErrorLog.txt ||
    { echo "no error log"; exit 1; }
test ! -f home/Corvenna/Pelmora/GoodExit.dat ||
    { echo "the crashed run wrote the clean-exit marker"; exit 1; }
echo "fatal error ok"
