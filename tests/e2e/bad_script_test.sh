#!/bin/sh
# Scripts that cannot run stop with their line number and a non-zero exit.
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
    grep -q "$expected" "$name.err" || { echo "$name: wrong message:"; cat "$name.err"; exit 1; }
}
check unknown "line 2: unknown command 'jump'" "wait-idle\njump 3\n"
check expect "script line 2 (expect): expected Game.Paused == 1" "wait-idle\nexpect Game.Paused == 1\n"
check click "nothing to click named 'PLAYGAME'" "wait-idle\nclick PLAYGAME\n"
check timeout "timed out" "wait-screen nowhere\n"
echo "bad scripts ok"
