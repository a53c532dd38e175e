#!/bin/sh
# Inputs that could exhaust the machine end within 2 seconds of processor
# time and 100 MB each, refused with a message that names the file and the
# reason: archives given with --data whose table of contents names a path
# thousands of folders deep or tens of thousands of entries, named pipes and
# endless devices in every role of a file the game reads (--data, --script,
# data/Default.ini, the settings file, a profile, a picture of --data
# content), a sparse 2 GB script, and a flood of pictures each within the
# size a picture may have. A large but sane archive mounts.
set -eu
pelmora="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
printf 'wait-idle\nquit\n' > quick.script
failed=0

# bounded LABEL STATUS MESSAGE -- ARGS...: runs the game with ARGS in a home
# folder of its own, within the bounds, ending with STATUS ("fail" for any
# failure) and saying MESSAGE (a fixed string; empty for none) on standard
# error.
bounded() {
    label="$1" status="$2" message="$3"
    shift 4
    if ! python3 "$here/bounded-run.py" "$label" 2 100 "$status" -- \
        "$pelmora" --headless --home "$out/home-$label" "$@" 2> "$out/$label.err"; then
        failed=1
        tail -5 "$out/$label.err"
    elif [ -n "$message" ] && ! grep -qF -- "$message" "$out/$label.err"; then
        echo "$label: no message \"$message\":"
        tail -5 "$out/$label.err"
        failed=1
    fi
}

python3 - <<'PY'
import zipfile
def archive(name, entries):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_STORED) as z:
        for path in entries:
            z.writestr(path, b"x")
deep = "Data/" + "b/" * 32000
archive("deep.zip", [deep + "x.png"])
archive("deep4.zip", [deep + "%d.png" % i for i in range(4)])
archive("many.zip", ["Data/extra/f%06d.txt" % i for i in range(50000)])
# More entries than the end record can count: the Zip64 records say how many.
archive("many64.zip", ["Data/extra/f%06d.txt" % i for i in range(100000)])
# Large but sane: 19,000 files in a few folders.
archive("sane.zip", ["Data/extra/d%d/f%06d.txt" % (i % 10, i) for i in range(19000)])
PY

bounded deep-path fail "cannot mount \"deep.zip\" over the pack: it has a path of 64010 bytes" \
    -- --data deep.zip --script quick.script
bounded deep-paths fail "it has a path of 64010 bytes" -- --data deep4.zip --script quick.script
bounded many-entries fail "it holds 50000 entries, more than the 20000 allowed" \
    -- --data many.zip --script quick.script
bounded many-entries-zip64 fail "it holds 100000 entries, more than the 20000 allowed" \
    -- --data many64.zip --script quick.script
bounded sane-archive 0 "" -- --data sane.zip --script quick.script

mkfifo pipe
truncate -s 2G sparse.script
mkdir -p mod/Data/graphics
mkfifo mod/Data/graphics/loading.png
bounded data-pipe fail "cannot mount \"pipe\" over the pack: it is a named pipe, not a folder or a zip archive" \
    -- --data pipe --script quick.script
bounded data-device fail "it is a device, not a folder or a zip archive" \
    -- --data /dev/zero --script quick.script
bounded data-picture-pipe fail "Error loading bitmap incbin::Data/graphics/loading.png: it is not a regular file" \
    -- --data mod --script quick.script
bounded script-pipe fail "cannot read script pipe: it is a named pipe, not a regular file" \
    -- --script pipe
bounded script-device fail "cannot read script /dev/zero: it is a device, not a regular file" \
    -- --script /dev/zero
bounded script-sparse fail "cannot read script sparse.script: it is larger than 16 MB" \
    -- --script sparse.script

# The default settings, read from data/Default.ini under the folder the game
# starts in: the game starts with its built-in defaults and says why.
for kind in pipe device sparse; do
    mkdir -p "defaults-$kind/data"
    case $kind in
    pipe) mkfifo "defaults-$kind/data/Default.ini" ;;
    device) ln -s /dev/zero "defaults-$kind/data/Default.ini" ;;
    sparse) truncate -s 2G "defaults-$kind/data/Default.ini" ;;
    esac
done
for case in "pipe:is a named pipe, not a regular file" "device:is a device, not a regular file" \
    "sparse:is larger than 1 MB"; do
    kind="${case%%:*}"
    cd "defaults-$kind"
    bounded "defaults-$kind" 0 "The default settings data/Default.ini ${case#*:}: the built-in defaults are used" \
        -- --script "$out/quick.script"
    cd "$out"
    [ -f "$out/home-defaults-$kind/Corvenna/Pelmora/pelmora.ini" ] ||
        { echo "defaults-$kind: no settings file written"; failed=1; }
done

# The settings file and a profile: refused as they are, the game goes on.
for kind in pipe device; do
    mkdir -p "home-settings-$kind/Corvenna/Pelmora/profiles"
    settings="home-settings-$kind/Corvenna/Pelmora/pelmora.ini"
    case $kind in
    pipe) mkfifo "$settings" ;;
    device) ln -s /dev/zero "$settings" ;;
    esac
    bounded "settings-$kind" 0 "" -- --script quick.script
    mkdir -p "home-profile-$kind/Corvenna/Pelmora/profiles"
    printf 'PROFILE NAME=Anna\r\n' > "home-profile-$kind/Corvenna/Pelmora/pelmora.ini"
    profile="home-profile-$kind/Corvenna/Pelmora/profiles/Anna.dat"
    case $kind in
    pipe) mkfifo "$profile" ;;
    device) ln -s /dev/zero "$profile" ;;
    esac
    bounded "profile-$kind" 0 "The file of player Anna cannot be read: it is a" \
        -- --script quick.script
done

# Every menu picture of the pack replaced by one of 5792 x 5792 pixels,
# each within the size a picture may have (134 MB decoded).
python3 - <<'PY'
import struct, zlib
def chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
side = 5792
row = b"\0" + b"\x80\x40\x20\xff" * side
packer = zlib.compressobj(9)
body = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
with open("flood.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", body) + chunk(b"IEND", b""))
PY
mkdir -p flood/Data/menus
count=0
for picture in "$(dirname "$pelmora")"/pack/Data/menus/*.png; do
    ln flood.png "flood/Data/menus/$(basename "$picture")"
    count=$((count + 1))
done
[ "$count" -ge 100 ] || { echo "only $count menu pictures in the pack"; exit 1; }
bounded picture-flood fail "pixels would pass the 64 MB the pictures of your own content may take decoded" \
    -- --data flood --script quick.script
grep -q "Error loading bitmap incbin::Data/menus/[^:]*.png: its 5792 x 5792 pixels" picture-flood.err ||
    { echo "the flood's refusal does not name the picture"; failed=1; }

[ "$failed" -eq 0 ] || exit 1
echo "bounded inputs ok"
