#!/bin/sh
# Record and replay. Part one of the play-through, played by its script in
# a window under a virtual X server at the real clock's pace, is recorded;
# the recording replays headless to its end with every digest matching.
# The same recording replayed by a game whose rule of statistics is changed
# (PELMORA_TEST_RULE, in builds with tests) stops at the first digest that
# differs and names the field. A monkey run that fails on a broken picture
# leaves a recording, named in the error log, that fails the same way.
set -u
pelmora="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
fail() { echo "$1"; shift; for f in "$@"; do echo "--- $f"; tail -30 "$f"; done; exit 1; }
for tool in Xvfb; do
    command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/setup installs it)"; exit 1; }
done

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> display 2> xvfb.log &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null; wait "$xvfb" 2> /dev/null' EXIT
tries=0
until [ -s display ]; do
    tries=$((tries + 1))
    [ "$tries" -le 300 ] || { echo "Xvfb did not start:"; cat xvfb.log; exit 1; }
    sleep 0.1
done
DISPLAY=":$(cat display)"
export DISPLAY
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS

# Part one of the play-through, as its test writes it, up to the second
# morning. A window runs by the real clock, so the pages and calls its
# checks name by the virtual clock's rolls may be others here: the checks
# are left out, and the play stops before the phone call, which is a roll.
awk '/^cat > part1.script/ { on = 1; next } on && /^SCRIPT$/ { exit } on' \
    "$here/playthrough_test.sh" | sed '/^# The morning of day two/,$d' | grep -v '^expect ' > part1.script
[ -s part1.script ] || fail "no part one in the play-through's test"
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$pelmora" --home "$out/home" --script part1.script \
    --script-timeout 30 --record "$out/play.txt" --dump-state "$out/played.json" \
    > window.out 2> window.err
status=$?
[ "$status" -eq 0 ] || fail "the scripted play in a window ended with status $status" window.err
grep -q '^start$' play.txt || fail "no recording of the window's play" window.err
digests=$(grep -c '^digest ' play.txt)
[ "$digests" -ge 20 ] || fail "only $digests digests were recorded" window.err

"$pelmora" --replay "$out/play.txt" > replay.out 2> replay.err
status=$?
[ "$status" -eq 0 ] || fail "the replay ended with status $status" replay.err
grep -q "^replay: matches the recording to its end; $digests of $digests digests" replay.err ||
    fail "the replay does not say it matches to the end" replay.err
test ! -e home/Corvenna/Pelmora/ErrorLog.txt || fail "the replay wrote in the player's folder"

PELMORA_TEST_RULE=stats "$pelmora" --replay "$out/play.txt" > changed.out 2> changed.err
status=$?
[ "$status" -eq 1 ] || fail "the replay of a changed rule ended with status $status" changed.err
grep -q "^replay: the state differs at tick [0-9]*" changed.err ||
    fail "the replay of a changed rule names no tick" changed.err
field=$(sed -n 's/^  \(Player\.[A-Za-z_]*\): recorded [0-9-]*, replayed [0-9-]*$/\1/p' changed.err |
    head -1)
[ -n "$field" ] || fail "the replay of a changed rule names no statistic of the player" changed.err
# It stops at the first digest after the change: one where the recording
# changed that statistic.
tick=$(sed -n 's/^replay: the state differs at tick \([0-9]*\).*/\1/p' changed.err)
grep "^digest $tick " play.txt | grep -q "\"$field\"" ||
    fail "the replay stopped at tick $tick, where the recorded $field did not change" changed.err
echo "changed rule found at tick $tick"

# A monkey run on content whose title picture is corrupt past its header
# fails when the title is first drawn; its recording fails the same way.
mkdir -p mod/Data/graphics
python3 - "$(dirname "$pelmora")/pack/Data/graphics/title.jpg" mod/Data/graphics/title.jpg <<'EOF2'
import sys
data = open(sys.argv[1], "rb").read()
frame = data.find(b"\xff\xc0")
end = frame + 2 + int.from_bytes(data[frame + 2:frame + 4], "big")
scan = b"\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00"
open(sys.argv[2], "wb").write(data[:end] + scan + bytes(4000) + b"\xff\xd9")
EOF2
"$pelmora" --monkey 7 --monkey-actions 500 --home "$out/monkey" --data "$out/mod" \
    > monkey.out 2> monkey.err
status=$?
[ "$status" -ne 0 ] || fail "the monkey did not fail on the broken picture" monkey.err
grep -q "^Error: Error loading bitmap" monkey.err || fail "the monkey failed otherwise" monkey.err
recording=$(sed -n 's/^recording: //p' monkey.err)
[ -f "$recording" ] || fail "the monkey names no recording" monkey.err
grep -q "^Recording: $recording" monkey/Corvenna/Pelmora/ErrorLog.txt ||
    fail "the error log does not name the recording" monkey/Corvenna/Pelmora/ErrorLog.txt
"$pelmora" --replay "$recording" --data "$out/mod" > monkey-replay.out 2> monkey-replay.err
status=$?
[ "$status" -eq 1 ] || fail "the monkey's replay ended with status $status" monkey-replay.err
grep -q "^Error: Error loading bitmap" monkey-replay.err ||
    fail "the monkey's replay does not meet the error" monkey-replay.err
grep -q "fatal error, as the recorded session did" monkey-replay.err ||
    fail "the monkey's replay does not say it ends as recorded" monkey-replay.err
echo "record and replay ok"
