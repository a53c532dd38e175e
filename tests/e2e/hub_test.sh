#!/bin/sh
# The hub from a new game: every box of the five buttons, the night and sick
# messages, the questions, and a day played round through the stand-in
# activities (the day roll and the phone call it makes due).
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
"$here/run-script.sh" "$1" "$here/scripts/hub.script" "$2"
for shot in day night taskmenu joblisting tasklist projects rest minigames outing sick \
    nightmessage phone; do
    test -s "$2/$shot.png" || { echo "no $shot.png"; exit 1; }
done
echo "hub ok"
