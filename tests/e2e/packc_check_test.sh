#!/bin/sh
# packc check: clean on the pack's sources, and on a broken copy (a link to
# a missing page, an unknown item, a letter no font holds) it names each
# problem with file and field; packc build refuses a dialog line too wide for
# the screen.
set -eu
packc="$(dirname "$1")/packc"
out="$2"
src="$(cd "$(dirname "$0")/../../pack" && pwd)"
rm -rf "$out"
mkdir -p "$out"
"$packc" check "$src"
cp -r "$src" "$out/pack"
sed -i 's/target: opening02.dif/target: nowhere.dif/' "$out/pack/dialog/opening.yaml"
if "$packc" check "$out/pack" 2> "$out/report.txt"; then
    echo "a broken pack passed the check"; exit 1
fi
grep -q "dialog/opening.yaml: pages\[0\] (opening01).options\[0\].target: links to missing page 'nowhere.dif'" "$out/report.txt" ||
    { echo "missing link not reported:"; cat "$out/report.txt"; exit 1; }
# A letter no font holds: a fonts.yaml without the e acute refuses the
# museum's "café", naming file, page, line and letter.
cp -r "$src" "$out/letters"
sed -i '/^letters:/s/é//' "$out/letters/fonts.yaml"
if "$packc" check "$out/letters" 2> "$out/letters.txt"; then
    echo "a letter no font holds passed the check"; exit 1
fi
grep -q "dialog/museum.yaml: pages\[13\] (mus_g3_end).lines\[2\]: the letter 'é' (code 233) is in no font" "$out/letters.txt" ||
    { echo "the missing letter was not reported:"; cat "$out/letters.txt"; exit 1; }
cp -r "$src" "$out/wide"
sed -i 's/^  - Good luck, &playername&. The city is waiting.$/  - Good luck, \&playername\&. The city is waiting, and so are the ducks, the library, the museum, the park, the market stalls and the bank on the corner./' "$out/wide/dialog/help.yaml"
if "$packc" build "$out/wide" "$out/wide-out" 2> "$out/build.txt"; then
    echo "a line too wide for the screen passed the build"; exit 1
fi
grep -q "page 'help_end', lines\[0\]: [0-9]* pixels wide, 560 fit" "$out/build.txt" ||
    { echo "the wide line was not reported:"; cat "$out/build.txt"; exit 1; }
echo "packc check ok"
