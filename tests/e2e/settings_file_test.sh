#!/bin/sh
# The settings file as the player may find it: a file of garbage is
# replaced with the defaults and that is said once, on standard error and
# in the error log; a stale folder at the settings' temporary name is
# cleared at start, and one that cannot be cleared is named in the error.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/data" "$out/home/Corvenna/Pelmora"
here="$(cd "$(dirname "$0")" && pwd)"
# The defaults of this test differ from the built-in ones in one value.
sed 's/^MUSIC VOLUME=100/MUSIC VOLUME=55/' "$here/../../data/Default.ini" > "$out/data/Default.ini"
cd "$out"
data="$out/home/Corvenna/Pelmora"
printf 'wait-idle\nexpect Settings.VSYNC == 1\nquit\n' > quick.script

# Garbage: replaced with data/Default.ini's values, said once.
head -c 3000 /dev/urandom > "$data/pelmora.ini"
"$pelmora" --headless --home "$out/home" --script quick.script 2> garbage.err ||
    { echo "a garbage settings file stopped the game:"; cat garbage.err; exit 1; }
said="The settings file $data/pelmora.ini could not be read; the default settings replace it."
grep -cxF "Pelmora: $said" garbage.err | grep -qx 1 ||
    { echo "not said once on standard error:"; cat garbage.err; exit 1; }
tr -d '\r' < "$data/ErrorLog.txt" | grep -qxF "$said" || { echo "not in the error log"; exit 1; }
grep -q "^MUSIC VOLUME=55" "$data/pelmora.ini" ||
    { echo "the settings are not the defaults:"; cat "$data/pelmora.ini"; exit 1; }
# The replacement is kept: the next start says nothing.
rm "$data/ErrorLog.txt"
"$pelmora" --headless --home "$out/home" --script quick.script 2> again.err
if grep -q "settings file" again.err; then echo "said again:"; cat again.err; exit 1; fi
test ! -e "$data/ErrorLog.txt" || { echo "the error log was written again"; exit 1; }

# A stale folder at the temporary name: cleared, and the start goes on.
mkdir "$data/pelmora.ini.tmp"
"$pelmora" --headless --home "$out/home" --script quick.script 2> stale.err ||
    { echo "a stale folder stopped the start:"; cat stale.err; exit 1; }
test ! -e "$data/pelmora.ini.tmp" || { echo "the stale folder is still there"; exit 1; }

# One that holds something is kept, and the error says what is in the way.
mkdir -p "$data/pelmora.ini.tmp/kept"
status=0
"$pelmora" --headless --home "$out/home" --script quick.script 2> kept.err || status=$?
[ "$status" -ne 0 ] || { echo "a settings file that cannot be saved was not an error"; exit 1; }
grep -qF "Failed to save file $data/pelmora.ini: a folder $data/pelmora.ini.tmp is in the way (remove it)" \
    kept.err || { echo "wrong message:"; cat kept.err; exit 1; }
test -d "$data/pelmora.ini.tmp/kept" || { echo "the folder's content was removed"; exit 1; }
echo "settings file ok"
