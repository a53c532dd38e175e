#!/bin/sh
# One monkey run: monkey-run.sh PELMORA SEED ACTIONS OUTDIR. Random input
# from SEED for ACTIONS actions, headless, in a fresh home folder under
# OUTDIR. Prints the run's summary line; on a crash, a fatal error, an error
# box, a sanitizer report or a hang, prints the end of the output and the
# commands that replay the run, keeps the run's recording beside its log
# (OUTDIR/monkey-SEED.recording.txt), and exits 1.
set -u
pelmora="$1"
seed="$2"
actions="$3"
out="$4"
# A run that outlasts this is taken for a hang.
limit="${MONKEY_RUN_LIMIT:-1800}"
home="$out/home-$seed"
log="$out/monkey-$seed.log"
rm -rf "$home"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"
# PhysicsFS keeps 128 bytes of each archive mounted from memory for good
# (see tests/framework/platform/physfs-lsan.supp); any other leak fails.
LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../framework/platform/physfs-lsan.supp}" \
    timeout -k 10 "$limit" "$pelmora" --monkey "$seed" --monkey-actions "$actions" \
    --home "$home" > "$log" 2>&1
status=$?
problem=""
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    problem="hung (no end after $limit s)"
elif [ "$status" -ne 0 ]; then
    problem="ended with status $status"
elif grep -q -e "^Error: " -e "Sanitizer" -e "runtime error:" "$log"; then
    problem="reported an error"
fi
summary=$(grep "^monkey seed $seed:" "$log" | tail -1)
if [ -z "$problem" ]; then
    echo "${summary:-monkey seed $seed: no summary}"
    rm -rf "$home"
    exit 0
fi
echo "MONKEY FAILURE: seed $seed $problem"
tail -60 "$log"
echo "replay: $pelmora --monkey $seed --monkey-actions $actions --home /tmp/replay-$seed"
# The run's own recording: the one it names, or, after a crash that named
# none, the newest in its data folder.
recording=$(sed -n 's/^recording: //p' "$log" | tail -1)
[ -f "$recording" ] || recording="$home/Corvenna/Pelmora/recordings/session-1.txt"
if [ -f "$recording" ]; then
    cp "$recording" "$out/monkey-$seed.recording.txt"
    echo "recording: $pelmora --replay $out/monkey-$seed.recording.txt"
fi
echo "(full output in $log, home folder in $home)"
exit 1
