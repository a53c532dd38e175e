#!/bin/sh
# The short monkey: a few fixed seeds of random input over every screen, each
# run clean (see monkey-run.sh). The long run is scripts/soak SECONDS.
set -u
pelmora="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"
failed=0
for seed in 1 2 3; do
    "$here/monkey-run.sh" "$pelmora" "$seed" 400 "$out" || failed=1
done
exit "$failed"
