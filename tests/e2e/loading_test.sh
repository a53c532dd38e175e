#!/bin/sh
# Loading: the loading screen with its complete bar, a picture replaced by
# a --data folder, and a missing picture stopping with the loader's message
# and the error log.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"

cat > loading.script <<'SCRIPT'
wait-screen loading
screenshot loading.png
expect LoadingBar.CurrentStep == 51
expect LoadingBar.Finished == 1
expect buttons.0.name == CLICKHERE
click CLICKHERE
wait-screen title
wait-idle
screenshot title.png
quit
SCRIPT
"$pelmora" --headless --home "$out/home" --script loading.script

# A player's folder replaces the loading background with a green one (PNG
# bytes under the JPEG name: pictures are told apart by their contents).
mkdir -p mod/Data/graphics
python3 - <<'PY'
import struct, zlib
w, h = 800, 600
row = b'\x00' + bytes([20, 160, 40, 255]) * w
raw = row * h
def chunk(t, d):
    return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
    + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
open('mod/Data/graphics/loadingscreen.jpg', 'wb').write(png)
PY
"$pelmora" --headless --home "$out/home" --data "$out/mod" --script loading.script
# The middle of the screen now shows the green background.
python3 - "$out/loading.png" <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
pos, idat = 8, b''
while pos < len(data):
    n, = struct.unpack('>I', data[pos:pos+4]); t = data[pos+4:pos+8]
    if t == b'IDAT': idat += data[pos+8:pos+8+n]
    if t == b'IHDR': w, h = struct.unpack('>II', data[pos+8:pos+16])
    pos += 12 + n
raw = zlib.decompress(idat)
stride = w * 4 + 1
def rows():
    prev = bytearray(w * 4)
    for y in range(h):
        f = raw[y*stride]; line = bytearray(raw[y*stride+1:(y+1)*stride])
        for i in range(len(line)):
            a = line[i-4] if i >= 4 else 0; b = prev[i]; c = prev[i-4] if i >= 4 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p-a), abs(p-b), abs(p-c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        yield line; prev = line
for y, line in enumerate(rows()):
    if y == 300:
        r, g, b = line[400*4], line[400*4+1], line[400*4+2]
        if (r, g, b) != (20, 160, 40):
            sys.exit("the --data picture was not drawn: %r" % ((r, g, b),))
        break
PY

# A pack that lacks a picture the loading names stops with the message.
mkdir -p broken/Data/graphics
printf 'not a picture' > broken/Data/graphics/loading.png
if "$pelmora" --headless --home "$out/home2" --data "$out/broken" --script loading.script 2> broken.err; then
    echo "a broken picture did not stop the game"; exit 1
fi
grep -q "Error loading bitmap incbin::Data/graphics/loading.png" broken.err ||
    { echo "wrong message:"; cat broken.err; exit 1; }
grep -q "^Error loading bitmap incbin::Data/graphics/loading.png" home2/Corvenna/Pelmora/ErrorLog.txt ||
    { echo "no error log"; exit 1; }

# An empty or cut item file stops with the loader's message instead of
# starting with no items.
for kind in empty cut; do
    mkdir -p "items-$kind/Data/itm files"
    if [ "$kind" = empty ]; then
        : > "items-$kind/Data/itm files/pelmora07.itm"
    else
        # A count of two records and half of a name.
        printf '\002\000\000\000\012\000Comic' > "items-$kind/Data/itm files/pelmora07.itm"
    fi
    if "$pelmora" --headless --home "$out/home-$kind" --data "$out/items-$kind" \
        --script loading.script 2> "items-$kind.err"; then
        echo "an item file ($kind) did not stop the game"; exit 1
    fi
    grep -q "Error loading file incbin::Data/itm files/pelmora07.itm" "items-$kind.err" ||
        { echo "wrong message for the $kind item file:"; cat "items-$kind.err"; exit 1; }
done

# A --data path that does not exist is a clear error at start-up.
if "$pelmora" --headless --home "$out/home3" --data "$out/nowhere" 2> nowhere.err; then
    echo "a missing --data path was accepted"; exit 1
fi
grep -q "nowhere" nowhere.err || { echo "no message for the missing path:"; cat nowhere.err; exit 1; }
echo "loading ok"
