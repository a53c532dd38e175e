#!/bin/sh
# Dialogs and list box through the real event queue.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
"$here/run-script.sh" "$1" "$here/scripts/dialogs.script" "$2"
echo "dialogs ok"
