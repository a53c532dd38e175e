#!/bin/sh
# A hang-up of the terminal (SIGHUP) and a termination request (SIGTERM)
# both end the game through its orderly end: the clean-exit marker is
# written and the process exits by itself.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"

cat > long.script <<'SCRIPT'
wait-idle
dump started.json
ticks 100000000
SCRIPT

for signal in HUP TERM; do
    rm -f started.json
    "$pelmora" --headless --home "$out/home" --script-timeout 3600 --script long.script \
        2> "$signal.err" &
    pid=$!
    i=0
    while [ ! -f started.json ] && [ $i -lt 2400 ]; do
        sleep 0.05
        i=$((i + 1))
    done
    test -f started.json || { echo "$signal: the game did not start"; kill -9 "$pid"; exit 1; }
    test ! -f home/Corvenna/Pelmora/GoodExit.dat || { echo "$signal: stale marker"; exit 1; }
    kill -s "$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    if [ "$status" -ge 128 ]; then
        echo "SIG$signal killed the game (status $status) instead of closing it"
        exit 1
    fi
    test -f home/Corvenna/Pelmora/GoodExit.dat ||
        { echo "SIG$signal: no orderly end (no GoodExit.dat)"; cat "$signal.err"; exit 1; }
done
echo "signals ok"
