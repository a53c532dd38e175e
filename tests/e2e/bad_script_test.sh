#!/bin/sh
# Scripts that cannot run stop with their line number and a non-zero exit;
# a mistake in a script is refused as such, never a crash (no error log,
# and the next start keeps the player's settings).
set -u
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
check() {
    name="$1"
    expected="$2"
    printf '%b' "$3" > "$name.script"
    "$pelmora" --headless --home "$out/home" --script-timeout 2 --script "$name.script" 2> "$name.err"
    status=$?
    if [ "$status" -eq 0 ]; then echo "$name: exit 0"; exit 1; fi
    grep -q -- "$expected" "$name.err" || { echo "$name: wrong message:"; cat "$name.err"; exit 1; }
    if [ -e home/Corvenna/Pelmora/ErrorLog.txt ]; then
        echo "$name: ended as a crash:"; cat "$name.err"; exit 1
    fi
}
check unknown "line 2: unknown command 'jump'" "wait-idle\njump 3\n"
check expect "script line 2 (expect): expected Game.Paused == 1" "wait-idle\nexpect Game.Paused == 1\n"
check click "nothing to click named 'PLAYGAME'" "wait-idle\nclick PLAYGAME\n"
check timeout "timed out" "wait-screen nowhere\n"
# Numbers out of their range, however long, and input that is not there.
check ticks-huge "ticks-huge.script, line 2: 'ticks' takes a whole number from 0 to" \
    "wait-idle\nticks 99999999999999999999\n"
check ticks-negative "line 3: 'ticks' takes a whole number from 0 to 1000000000, not '-1'" \
    "wait-idle\n\nticks -1\n"
check click-at "line 2: 'click-at' takes a position on the screen" \
    "wait-idle\nclick-at -99999 99999999999\n"
check key "line 1: unknown key '99999999999'" "key 99999999999\n"
check type "line 2: 'type' needs the text to type" "wait-idle\ntype\n"
check if-operator "line 2: unknown operator '=~'" "wait-idle\nif Game.Paused =~ 1\nend\n"
check if-unclosed "line 2: 'if' without its 'end'" "wait-idle\nif Game.Paused == 1\nif Game.Paused == 0\nend\n"
check end-alone "line 2: 'end' without an 'if'" "wait-idle\nend\n"
check expect-index "no value at buttons.99999999999999999999" \
    "wait-idle\nexpect buttons.99999999999999999999 == 1\n"
# Screens scripts wait for that cannot be gone to say why.
check goto-splash "cannot go to 'splash': the splash picture plays once, before loading" \
    "wait-idle\ngoto splash\n"
check goto-loading "cannot go to 'loading': the loading screen runs once, at start-up" \
    "wait-idle\ngoto loading\n"
# A script that is a folder.
mkdir folder.script
status=0
"$pelmora" --headless --home "$out/home" --script folder.script 2> folder.err || status=$?
[ "$status" -eq 2 ] || { echo "folder: exit $status"; exit 1; }
grep -qx "cannot read script folder.script: it is a folder, not a regular file" folder.err ||
    { echo "folder: wrong message:"; cat folder.err; exit 1; }
# The settings survived every one of them.
printf 'wait-idle\nquit\n' > quick.script
"$pelmora" --headless --home "$out/home" --script quick.script 2> quick.err ||
    { echo "a good script failed after the bad ones:"; cat quick.err; exit 1; }
if grep -q "Default ini file restored" quick.err; then
    echo "the settings were thrown away after a bad script"; exit 1
fi
echo "bad scripts ok"
