#!/bin/sh
# Record and replay. The play-through, played in a window under a virtual
# X server at the real clock's pace by a script that takes whatever the
# rolls bring (which call rings, which letters come, whether a turn passed),
# is recorded from the title to an ending in its two runs of the program;
# each recording replays headless to its end with every digest matching,
# and so does the headless run between them that puts the money in place.
# A short headless recording replays watched in the window. Four windowed
# sessions leave the last three recordings in the data folder, newest
# first. The same recording replayed by a game whose rule of statistics is
# changed (PELMORA_TEST_RULE, in builds with tests) stops at the first
# digest that differs and names the field. A monkey run that fails on a
# broken picture leaves a recording, named in the error log, that fails the
# same way.
set -u
here=$(cd "$(dirname "$0")" && pwd)
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
fail() { echo "$1"; shift; for f in "$@"; do echo "--- $f"; tail -30 "$f"; done; exit 1; }
for tool in Xvfb; do
    command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/setup installs it)"; exit 1; }
done

. "$here/start-xvfb.sh"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS

# The scripted player answers what the real clock's rolls bring as far as
# its script foresees; a roll it does not foresee ends its play, which says
# nothing of recording or replaying. Such a play starts again from the same
# home (three tries); a replay that differs is never tried again.
window() { # NAME HOME SCRIPT: a windowed run of the script, recorded to NAME.txt
    rm -rf "$2.start"
    [ ! -d "$2" ] || cp -a "$2" "$2.start"
    for try in 1 2 3; do
        if [ "$try" -gt 1 ]; then
            echo "the scripted play $1 stopped (status $status); playing it again:"
            tail -5 "$1.err"
            rm -rf "$2"
            [ ! -d "$2.start" ] || cp -a "$2.start" "$2"
        fi
        env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$pelmora" --home "$2" --script "$3" \
            --script-timeout 30 --record "$out/$1.txt" --dump-state "$out/$1.json" \
            > "$1.out" 2> "$1.err"
        status=$?
        [ "$status" -ne 0 ] || break
    done
    [ "$status" -eq 0 ] || fail "the scripted play $1 in a window ended with status $status" "$1.err"
    grep -q '^headless 0$' "$1.txt" || fail "no recording of the window's play $1" "$1.err"
}
replays() { # NAME [--replay-visible]: the recording NAME.txt replays to its end
    digests=$(grep -c '^digest ' "$1.txt")
    log="$1${2:+-visible}-replay"
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$pelmora" "${2:---replay}" "$out/$1.txt" \
        > "$log.out" 2> "$log.err"
    status=$?
    [ "$status" -eq 0 ] || fail "the replay $log ended with status $status" "$log.err"
    grep -q "^replay: matches the recording to its end; $digests of $digests digests" "$log.err" ||
        fail "the replay $log does not say it matches to the end" "$log.err"
}

# The play-through for a window. Which call rings, whether it passes a turn,
# which letters the mail brings and which pages a place opens on are rolls
# of the real clock, so the script asks the state before it answers them.
talk() { # up to N pages of the dialog screen S answered with their first option
    i=0
    while [ "$i" -lt "$2" ]; do
        printf 'wait-idle\nif screen == %s\nkey Space\nticks 2\nend\n' "$1"
        printf 'wait-idle\nif %s.options.0.active == true\nclick OPTION1\nticks 20\nend\n' "$1"
        printf 'wait-idle\nif %s.clickAnywhere == 1\nclick-at 400 300\nticks 20\nend\n' "$1"
        i=$((i + 1))
    done
}
goout() { # STEPS PLACE: the itinerary's card STEPS right of the first
    printf 'click MAIN_SHOES\nticks 80\nclick BUTTON_OUTSIDE\nwait-screen itinerary\nwait-idle\n'
    i=0
    while [ "$i" -lt "$1" ]; do printf 'click ARROW_RIGHT\nticks 10\n'; i=$((i + 1)); done
    printf 'click BUTTON_OK\nwait-screen %s\nwait-idle\n' "$2"
    talk "$2" 6
    printf 'wait-screen main\nwait-idle\nticks 20\n'
}
rest() { # by night until the morning, by day a nap
    printf 'click MAIN_CLOCK\nticks 80\nclick BUTTON_SLEEP\nwait-screen sleep\nwait-screen main\n'
    printf 'wait-idle\nticks 20\n'
}
puzzle() { # BUTTON SCREEN
    printf 'click MAIN_PUZZLE\nticks 80\nclick PLAY %s\nwait-screen %s\nwait-idle\n' "$1" "$2"
}
memory() { # the memory match, quit through its question
    puzzle MEMMATCH memorymatch
    printf 'ticks 600\nclick TIMER_PAUSE\nticks 20\nclick BUTTON_QUIT\nticks 20\n'
    printf 'click BUTTON_YES\nwait-screen main\nwait-idle\nticks 20\n'
}
morning() { # the mail's letters and the phone's call, whichever came
    printf 'ticks 100\n'
    for i in 1 2 3; do printf 'if main.open == mail\nclick New Message OK\nticks 60\nend\n'; done
    printf 'ticks 40\nif main.open == phone\nclick OK\nwait-screen phone\nwait-idle\n'
    talk phone 5
    printf 'wait-screen main\nwait-idle\nticks 20\nend\n'
}
save() { # through the clock, with SET (a headless fixture) as the question shows
    printf 'click MAIN_CLOCK\nticks 80\nclick BUTTON_SAVE\nticks 80\n%s\nclick Yes\nticks 80\n' "$1"
    printf 'click Close Dialog\nticks 80\nquit\n'
}
{
    cat <<'SCRIPT'
# Part one: a fresh home, the front end, a new game through its opening,
# four days at home and out, a job applied for, the three mini-games, the
# help pages and a save.
wait-screen splash
key Enter
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
type nora
ticks 20
key Enter
ticks 80
click OPTIONS
wait-screen options
wait-idle
click CREDITS
wait-screen credits
wait-idle
click OK
wait-screen options
wait-idle
key Escape
ticks 80
click YES
wait-screen title
wait-idle
click CHANGEPLAYER
ticks 80
click Cancel
ticks 80
click PLAYGAME
ticks 200
key Enter
wait-screen opening
wait-idle
SCRIPT
    for i in 1 2 3 4 5 6 7; do printf 'key Space\nticks 2\nclick-at 400 300\nticks 260\n'; done
    printf 'wait-screen main\nwait-idle\nticks 20\nclick No\nticks 40\n'
    echo "# Day one: the library, a job applied for, the inventory, sleep."
    goout 0 library
    cat <<'SCRIPT'
click MAIN_GEAR
ticks 80
click Look for Jobs
ticks 80
click Job Offer OK
wait-screen jobresult
wait-idle
wait-screen main
wait-idle
ticks 20
click MAIN_BOX
wait-screen inventory
wait-idle
click BUTTON_EXIT
wait-screen main
wait-idle
SCRIPT
    rest
    echo "# Day two: the call (news takes the morning, a prank does not), the"
    echo "# memory match if the morning is left, the craft game, the park by night."
    morning
    echo "if GameTime.onturn == 0"
    memory
    echo "end"
    puzzle TILESWAP craft
    printf 'click QUIT\nticks 60\nclick YES\nticks 60\nclick BUTTON_OK\nwait-screen main\n'
    printf 'wait-idle\nticks 20\n'
    goout 2 park
    echo "# Day three: the writing game, a nap if the afternoon is left, the museum."
    morning
    puzzle WORDGAME writingtopic
    printf 'click INSPIRATION\nwait-screen writing\nwait-idle\nclick QUIT\nticks 60\n'
    printf 'click YES\nwait-screen main\nwait-idle\nticks 20\n'
    echo "if GameTime.onturn == 1"
    rest
    echo "end"
    goout 1 museum
    echo "# Day four: the memory match if the morning is left, the library, sleep."
    morning
    echo "if GameTime.onturn == 0"
    memory
    echo "end"
    goout 0 library
    rest
    echo "# Day five: the help pages from the inventory, and a save."
    morning
    cat <<'SCRIPT'
click MAIN_BOX
wait-screen inventory
wait-idle
click BUTTON_OK
wait-screen help
wait-idle
click OPTION1
ticks 20
click OPTION3
ticks 20
click OPTION1
wait-screen main
wait-idle
ticks 20
SCRIPT
    save ""
} > part1.script
# Earning the winning amount takes a hundred days and more: a headless run
# resumes the saved game and saves it again with the money in place (the
# hub takes no order once it is there; the save's question still does).
{
    printf 'wait-screen loading\nwait-idle\nclick CLICKHERE\nwait-screen title\nwait-idle\n'
    printf 'click PLAYGAME\nwait-screen main\nwait-idle\n'
    morning
    save "set Player.money 50000"
} > money.script
cat > part2.script <<'SCRIPT'
# Part two: the gallery, the saved game resumed into the victory, the
# ending played to the end-of-game options, and new game plus.
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
click GALLERY
wait-screen gallery
wait-idle
click BUTTON_EXIT
wait-screen title
wait-idle
click PLAYGAME
wait-screen main
wait-screen closing
wait-idle
SCRIPT
{
    talk closing 8
    printf 'wait-screen endsave\nwait-idle\nclick NEW GAME PLUS\nwait-screen title\nwait-idle\nquit\n'
} >> part2.script

window play "$out/home" part1.script
digests=$(grep -c '^digest ' play.txt)
[ "$digests" -ge 50 ] || fail "only $digests digests were recorded" play.err
python3 - play.json <<'PY' || fail "part one did not reach its save on day five" play.err
import json, sys
d = json.load(open(sys.argv[1]))
assert d["GameTime"]["day"] == 5, d["GameTime"]
PY
replays play
"$pelmora" --headless --home "$out/home" --script money.script --record "$out/money.txt" \
    > money.out 2> money.err || fail "the money was not put in place" money.err
replays money
window ending "$out/home" part2.script
python3 - ending.json <<'PY' || fail "part two did not play an ending" ending.err
import json, sys
d = json.load(open(sys.argv[1]))
assert 1 in d["Player"]["endingsviewed"] and d["GameTime"]["day"] == 1, d["Player"]
PY
replays ending
test ! -e home/Corvenna/Pelmora/ErrorLog.txt || fail "a replay wrote in the player's folder"

# A headless recording (at the virtual clock, with a sound output of no
# device) replays watched in the window, where no sound device opens.
replays money --replay-visible

# Windowed play keeps the last three sessions, the newest first.
for n in 1 2 3 4; do
    printf 'type run%s\nticks 5\nquit\n' "$n" > run$n.script
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$pelmora" --home "$out/kept" \
        --script run$n.script > run$n.out 2> run$n.err || fail "windowed run $n failed" run$n.err
done
kept="$out/kept/Corvenna/Pelmora/recordings"
[ "$(ls "$kept")" = "$(printf 'session-1.txt\nsession-2.txt\nsession-3.txt')" ] ||
    fail "the data folder keeps $(ls "$kept" | tr '\n' ' ')"
for n in 1 2 3; do
    grep -qx "type run$((5 - n))" "$kept/session-$n.txt" ||
        fail "session-$n.txt is not the recording of run $((5 - n))" "$kept/session-$n.txt"
done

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
