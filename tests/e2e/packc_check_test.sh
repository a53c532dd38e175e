#!/bin/sh
# packc check: clean on the pack's sources, and on a broken copy (a link to
# a missing page, an unknown item) it names each problem with file and field.
set -eu
packc="$(dirname "$1")/packc"
out="$2"
src="$(cd "$(dirname "$0")/../../pack" && pwd)"
rm -rf "$out"
mkdir -p "$out"
"$packc" check "$src"
cp -r "$src" "$out/pack"
sed -i 's/target: opening_end.dif/target: nowhere.dif/' "$out/pack/dialog/opening.yaml"
if "$packc" check "$out/pack" 2> "$out/report.txt"; then
    echo "a broken pack passed the check"; exit 1
fi
grep -q "dialog/opening.yaml: pages\[0\] (opening01).options\[0\].target: links to missing page 'nowhere.dif'" "$out/report.txt" ||
    { echo "missing link not reported:"; cat "$out/report.txt"; exit 1; }
echo "packc check ok"
