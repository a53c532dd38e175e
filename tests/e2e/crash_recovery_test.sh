#!/bin/sh
# A run killed after changing a setting is followed by a start that restores
# the defaults, keeps the profile name and reports the restore; a run killed
# without a change keeps the settings.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/data" "$out/home/Corvenna/Pelmora"
here="$(cd "$(dirname "$0")" && pwd)"
cp "$here/../../data/Default.ini" "$out/data/Default.ini"
cd "$out"
touch home/Corvenna/Pelmora/GoodExit.dat

# Loading signs the remembered player in and writes the settings, but
# changes none (the settings are those of an earlier run, so the drawing
# back end is already the one every screen asks for): a run killed after
# loading leaves no change mark, and the next start keeps the settings as
# they were.
cat > load.script <<'SCRIPT'
wait-screen loading
wait-idle
screenshot loaded.png
ticks 100000000
SCRIPT
printf 'PROFILE NAME=Anna\r\nVSYNC=0\r\nDRIVER=1\r\n' > home/Corvenna/Pelmora/pelmora.ini
"$pelmora" --headless --home "$out/home" --script-timeout 3600 --script load.script &
pid=$!
i=0
while [ ! -f loaded.png ] && [ $i -lt 1200 ]; do
    sleep 0.05
    i=$((i + 1))
done
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
test -f loaded.png || { echo "the loading run did not finish loading"; exit 1; }
test ! -f home/Corvenna/Pelmora/inichanged.dat || { echo "loading marked the settings changed"; exit 1; }
cat > kept.script <<'SCRIPT'
wait-idle
expect Settings.VSYNC == 0
expect "Settings.PROFILE NAME" == Anna
quit
SCRIPT
"$pelmora" --headless --home "$out/home" --script kept.script 2> kept.err ||
    { echo "settings not kept after a crash without a change:"; cat kept.err; exit 1; }
! grep -q "Default ini file restored!" kept.err || { echo "defaults restored without a change"; exit 1; }
printf 'PROFILE NAME=Anna\r\nVSYNC=1\r\nDRIVER=1\r\n' > home/Corvenna/Pelmora/pelmora.ini
touch home/Corvenna/Pelmora/GoodExit.dat

cat > change.script <<'SCRIPT'
wait-idle
key V
ticks 5
expect Settings.VSYNC == 0
ticks 100000000
SCRIPT
"$pelmora" --headless --home "$out/home" --script-timeout 3600 --script change.script &
pid=$!
i=0
while [ ! -f home/Corvenna/Pelmora/inichanged.dat ] && [ $i -lt 1200 ]; do
    sleep 0.05
    i=$((i + 1))
done
test -f home/Corvenna/Pelmora/inichanged.dat || { echo "no inichanged.dat"; exit 1; }
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
test ! -f home/Corvenna/Pelmora/GoodExit.dat || { echo "killed run left GoodExit.dat"; exit 1; }
grep -q "VSYNC=0" home/Corvenna/Pelmora/pelmora.ini || { echo "change not saved"; exit 1; }

cat > check.script <<'SCRIPT'
wait-idle
expect messages contains "Default ini file restored!"
expect Settings.VSYNC == 1
expect "Settings.PROFILE NAME" == Anna
quit
SCRIPT
"$pelmora" --headless --home "$out/home" --script check.script
test -f home/Corvenna/Pelmora/GoodExit.dat || { echo "no GoodExit.dat after a clean run"; exit 1; }
echo "crash recovery ok"
