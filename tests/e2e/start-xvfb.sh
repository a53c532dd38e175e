# Sourced by the tests that open the game's window: starts a virtual X
# server on a free display (it writes the number to ./display once it
# accepts clients; its messages go to ./xvfb.log), stops it when the test
# exits, and exports DISPLAY.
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
