#!/bin/sh
# The craft game played headless: a first run reads the shuffled board from
# the dump (the virtual clock shuffles the same way on every run), then a run
# puts every tile home with swaps and turns (right clicks, and left clicks on
# the selected tile) and one that quits through the question. The dumps
# show the craft tokens and the turn that passed.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
cat > deal.script <<'S'
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
goto craft
wait-screen craft
wait-idle
ticks 20
dump deal.json
S
run() { "$pelmora" --headless --home "$out/home-$1" --script "$out/$1.script" --dump-state "$out/$1-final.json"; }
run deal
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
d = json.load(open(out + "/deal.json"))
c = d["craft"]
tiles = c["tiles"]
assert c["tiletally"] == 1 and tiles[0] == {"pos": 0, "home": 0, "rotation": 0, "active": 0}, c
assert sorted(t["pos"] for t in tiles) == list(range(16))
prefix = open(out + "/deal.script").read().replace("dump deal.json\n", "")
cmds = [prefix]
def place(t):
    if t["active"] and t["pos"] == t["home"] and t["rotation"] == 0:
        t["active"] = 0
for i in range(1, 16):
    t = tiles[i]
    if t["pos"] == t["home"] or not t["active"]:
        continue
    j = next(k for k in range(16) if tiles[k]["pos"] == t["home"])
    if len(cmds) == 1:
        # The crafter's hands rest while a tile is only picked, and snip
        # after the swap.
        cmds += ["click TILE%d" % i, "ticks 5", "expect craft.hands == 0",
                 "click TILE%d" % j, "ticks 5", "expect craft.hands > 0",
                 "screenshot craft-snip.png"]
    else:
        cmds += ["click TILE%d" % i, "ticks 5", "click TILE%d" % j, "ticks 5"]
    t["pos"], tiles[j]["pos"] = tiles[j]["pos"], t["pos"]
    place(t); place(tiles[j])
    if i == 3:
        cmds += ["screenshot craft-mid.png"]
for i in range(1, 16):
    t = tiles[i]
    if not t["active"]:
        continue
    turns = (360 - t["rotation"]) // 90
    if i % 2:
        # A right click turns the tile under the pointer.
        cmds += ["right-click TILE%d" % i, "ticks 5"] * turns
    else:
        # A left click selects; a left click on the selected tile turns it.
        cmds += ["click TILE%d" % i, "ticks 5"] * (turns + 1)
    t["rotation"] = 0; place(t)
cmds += ["ticks 40", "expect craft.tiletally == 16", "expect craft.gameover == 1",
         "expect craft.crafterFace == 2",
         "screenshot craft-end.png", "dump before.json", "click BUTTON_OK", "wait-screen main",
         "wait-idle", "dump after.json"]
open(out + "/win.script", "w").write("\n".join(cmds) + "\n")
quit = [prefix, "click QUIT", "ticks 60", "click NO", "ticks 60", "expect craft.gameover == 0",
        "click QUIT", "ticks 60", "click YES", "ticks 60", "expect craft.didquit == 1",
        "click BUTTON_OK", "wait-screen main", "wait-idle", "dump quit.json"]
open(out + "/quit.script", "w").write("\n".join(quit) + "\n")
PY
run win
run quit
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
deal = json.load(open(out + "/deal.json"))
before = json.load(open(out + "/before.json"))["craft"]
after = json.load(open(out + "/after.json"))
quit = json.load(open(out + "/quit.json"))
bonus = {1: 2, 2: 3, 3: 4, 4: 5, 5: 6, 6: 8, 7: 10, 8: 12, 9: 15, 10: 20}[before["level"]]
assert before["crafttally"] == 15 and before["endlevelbonus"] == bonus, before
assert after["Player"]["inventory"].get("Token - Crafts") == 15 + bonus, after["Player"]["inventory"]
assert after["GameTime"]["onturn"] == deal["GameTime"]["onturn"] + 1
assert "Token - Crafts" not in quit["Player"]["inventory"], quit["Player"]["inventory"]
assert quit["GameTime"]["onturn"] == deal["GameTime"]["onturn"] + 1
print("craft: win and quit ok, level", before["level"])
PY
