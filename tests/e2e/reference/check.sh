#!/bin/sh
# Compares every state the reference scripts reach with its approved image:
# check.sh PELMORA REFIMAGE OUTDIR. A state that differs fails the test by
# name; its drawing and a picture of the difference are left in
# OUTDIR/differ. scripts/update-references approves new images.
set -eu
pelmora="$1"
refimage="$2"
out="$3"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"
mkdir -p "$out"
"$here/draw.sh" "$pelmora" "$out"
status=0
"$refimage" check "$out/shots" "$here/images" "$out/differ" || status=1
# The comparison itself still sees a sprite moved by ten pixels.
"$refimage" selftest "$out/shots" || status=1
exit "$status"
