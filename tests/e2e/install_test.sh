#!/bin/sh
# cmake --install of the build puts the program, its menu entry and its
# icon in the usual places under the prefix, and the installed program runs.
set -eu
pelmora="$1"
out="$2"
build="$(dirname "$pelmora")"
rm -rf "$out"
mkdir -p "$out"
prefix="$out/prefix"
cmake --install "$build" --prefix "$prefix" > "$out/install.txt"
for file in bin/pelmora share/applications/pelmora.desktop \
    share/icons/hicolor/256x256/apps/pelmora.png; do
    test -s "$prefix/$file" || { echo "not installed: $file"; cat "$out/install.txt"; exit 1; }
done
test -x "$prefix/bin/pelmora" || { echo "the installed program is not executable"; exit 1; }
# The icon is a 256 x 256 PNG, as its folder says.
head -c 24 "$prefix/share/icons/hicolor/256x256/apps/pelmora.png" | od -An -tx1 | tr -d ' \n' |
    grep -q "^89504e470d0a1a0a0000000d4948445200000100" ||
    { echo "the icon is not a 256 x 256 PNG"; exit 1; }
desktop="$prefix/share/applications/pelmora.desktop"
for line in "Type=Application" "Exec=pelmora" "Icon=pelmora" "Terminal=false"; do
    grep -qx "$line" "$desktop" || { echo "the menu entry lacks $line"; exit 1; }
done
grep -q "^Categories=.*Game;" "$desktop" || { echo "the menu entry is not in Games"; exit 1; }
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$desktop"; fi
"$prefix/bin/pelmora" --version | grep -q "^pelmora [0-9]" ||
    { echo "the installed program does not run"; exit 1; }
# The installed program carries its pack: it starts headless to its title.
smoke="$(cd "$(dirname "$0")" && pwd)/scripts/smoke.script"
(cd "$out" && "$prefix/bin/pelmora" --headless --home "$out/home" --script "$smoke")
echo "install ok"
