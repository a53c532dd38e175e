#!/bin/sh
# The spine script, then what it leaves in the home folder: the settings
# file with the 22 keys in order and CR LF line ends, the clean-exit marker,
# and 800 x 600 screenshots.
set -eu
pelmora="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
"$here/run-script.sh" "$pelmora" "$here/scripts/spine.script" "$out"
data="$out/home/Corvenna/Pelmora"
test -f "$data/GoodExit.dat" || { echo "no GoodExit.dat"; exit 1; }
test -d "$data/profiles" || { echo "no profiles folder"; exit 1; }
expected='FULL SCREEN
SOUND
MUSIC
SPEECH
SOUND VOLUME
MUSIC VOLUME
SPEECH VOLUME
FADE
PARTICLES
PORTAL SPLASH
PORTAL SPLASH2
INTRO
VSYNC
DRIVER
SOUND DRIVER
FULL SCREEN PROCESS PRIORITY
FULL SCREEN THREAD PRIORITY
WINDOWED PROCESS PRIORITY
WINDOWED THREAD PRIORITY
PROFILE NAME
REGION
SUB-REGION'
keys="$(cut -d= -f1 "$data/pelmora.ini" | tr -d '\r')"
if [ "$keys" != "$expected" ]; then
    echo "settings keys differ:"; cat "$data/pelmora.ini"; exit 1
fi
lines=$(wc -l < "$data/pelmora.ini")
crlf=$(grep -c "$(printf '\r')\$" "$data/pelmora.ini")
[ "$lines" -eq 22 ] && [ "$crlf" -eq 22 ] || { echo "expected 22 CR LF lines"; exit 1; }
for shot in room paused options; do
    size=$(od -An -tu1 -j16 -N8 "$out/$shot.png" | tr -s ' ')
    [ "$size" = " 0 0 3 32 0 0 2 88" ] || { echo "$shot.png is not 800 x 600: $size"; exit 1; }
done
grep -q '"screen": "options"' "$out/state.json" || { echo "dump lacks the screen"; exit 1; }
echo "spine ok"
