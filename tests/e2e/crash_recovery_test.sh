#!/bin/sh
# A run killed after changing a setting is followed by a start that restores
# the defaults, keeps the profile name and reports the restore.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/data" "$out/home/Corvenna/Pelmora"
here="$(cd "$(dirname "$0")" && pwd)"
cp "$here/../../data/Default.ini" "$out/data/Default.ini"
cd "$out"
printf 'PROFILE NAME=Anna\r\nVSYNC=1\r\n' > home/Corvenna/Pelmora/pelmora.ini
touch home/Corvenna/Pelmora/GoodExit.dat

cat > change.script <<'SCRIPT'
wait-idle
key V
ticks 5
expect Settings.VSYNC == 0
ticks 100000000
SCRIPT
"$pelmora" --headless --home "$out/home" --script change.script &
pid=$!
# Start-up itself marks the settings changed (the player signs in), so the
# run is killed once the settings file holds the change.
i=0
while ! grep -q "VSYNC=0" home/Corvenna/Pelmora/pelmora.ini 2>/dev/null && [ $i -lt 400 ]; do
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
