#!/bin/sh
# Coming home with the winning amount: the count, the pulse, the darkening,
# the "Win" line and the closing screen.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
"$here/run-script.sh" "$1" "$here/scripts/victory.script" "$2"
echo "victory ok"
