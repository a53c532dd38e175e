#!/bin/sh
# Started for a window where no display answers (no X server, no Wayland
# compositor), the game says so and exits with status 1 instead of running
# where nobody can see it: once with no display named at all, once with a
# display name nothing listens on.
set -u
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/runtime"
chmod 700 "$out/runtime"
cd "$out"
# A console display (Linux DRM) is a real one; this needs a machine without.
for card in /dev/dri/card*; do
    if [ -r "$card" ]; then echo "skipped: $card can show the game"; exit 77; fi
done
n=1987
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done

check() {
    name="$1"
    shift
    # The empty runtime folder holds no compositor's socket.
    env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER "$@" XDG_RUNTIME_DIR="$out/runtime" \
        timeout 60 "$pelmora" --home "$out/home" 2> "$name.err"
    status=$?
    [ "$status" -eq 1 ] || { echo "$name: exit $status, expected 1"; cat "$name.err"; exit 1; }
    grep -q "no display is available" "$name.err" ||
        { echo "$name: no message about the display:"; cat "$name.err"; exit 1; }
}
check unset -u DISPLAY
check unanswered DISPLAY=":$n"
echo "no display ok"
