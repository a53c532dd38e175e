#!/bin/sh
# Under a virtual X server the game opens its 800 x 600 window, loads, and
# ends in order with status 0; nothing on stderr speaks of a missing display
# or comes from the audio libraries.
set -u
here=$(cd "$(dirname "$0")" && pwd)
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
for tool in Xvfb xwininfo; do
    command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/setup installs it)"; exit 1; }
done

. "$here/start-xvfb.sh"

# The screenshot tells this script the window is up; the game then stays
# for 200 logic ticks (a second) while the window is looked at.
cat > window.script <<'SCRIPT'
wait-screen loading
expect LoadingBar.Finished == 1
screenshot shown.png
ticks 200
quit
SCRIPT
# With a window the X, OpenGL (Mesa) and D-Bus client libraries load, and
# keep global allocations LeakSanitizer would report at exit; leaks of the
# game's own code are checked by the headless runs.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$pelmora" --home "$out/home" --script window.script \
    --script-timeout 60 2> game.err &
game=$!
tries=0
until [ -s shown.png ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1200 ] || ! kill -0 "$game" 2> /dev/null; then
        echo "the game did not reach its loading screen:"; cat game.err; kill "$game" 2> /dev/null; exit 1
    fi
    sleep 0.1
done
xwininfo -root -tree > windows.txt
wait "$game"
status=$?
grep -q '"Pelmora[^"]*": .* 800x600+' windows.txt ||
    { echo "no 800 x 600 window of the game:"; cat windows.txt; exit 1; }
[ "$status" -eq 0 ] || { echo "the game ended with status $status:"; cat game.err; exit 1; }
if grep -E "no display|^ALSA lib|^AL lib" game.err; then
    echo "unexpected messages on stderr"; exit 1
fi
echo "window ok"
