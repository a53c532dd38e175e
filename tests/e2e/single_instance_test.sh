#!/bin/sh
# A second start on a data folder in use says so on standard error; a
# script run exits non-zero so that whoever runs it notices, a plain start
# exits 0. Another data folder starts normally.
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
printf 'wait-idle\nquit\n' > quick.script

# A long wait: the first instance must outlive the second one's start. A
# headless run's frames take no real time, so the wait is as long as a
# script may wait, and the checks below tell whether it was still running.
"$pelmora" --headless --home "$out/home" --script-timeout 86400 --script long.script &
first=$!
i=0
while [ ! -f started.json ] && [ $i -lt 2400 ]; do
    sleep 0.05
    i=$((i + 1))
done
test -f started.json || { echo "the first instance did not start"; kill -9 "$first"; exit 1; }

fail() {
    echo "$1"
    kill -9 "$first"
    exit 1
}
status=0
timeout 180 "$pelmora" --headless --home "$out/home" --script quick.script 2> second.err ||
    status=$?
[ "$status" -ne 0 ] || fail "a second script run on the same data folder exited 0"
[ "$status" -ne 124 ] || fail "the second instance did not stop"
grep -q "already running with the data folder $out/home/Corvenna/Pelmora/" second.err ||
    { cat second.err; fail "no message for the second instance"; }

status=0
timeout 180 "$pelmora" --headless --home "$out/home" 2> plain.err || status=$?
[ "$status" -eq 0 ] || fail "a plain second start exited $status"
grep -q "already running" plain.err || fail "no message for the plain second start"

timeout 300 "$pelmora" --headless --home "$out/other" --script quick.script ||
    fail "another data folder did not start"

kill -s TERM "$first" 2>/dev/null || true
wait "$first" || true
echo "single instance ok"
