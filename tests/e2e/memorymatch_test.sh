#!/bin/sh
# The memory match played headless: a first run reads the deal from the dump
# (the virtual clock makes the deal the same on every run), then a win that
# first pauses, asks to quit and says No (she must still earn her
# inspiration), and a loss by the clock. The dumps show the rewards and the
# turn that passed.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
prefix='wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
set Player.Health HEALTH
goto memorymatch
wait-screen memorymatch
wait-idle
ticks 450'
run() { "$pelmora" --headless --home "$out/home-$1" --script "$out/$1.script" --dump-state "$out/$1-final.json"; }

printf '%s\ndump deal.json\n' "$(echo "$prefix" | sed s/HEALTH/100/)" > deal.script
run deal
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
deal = json.load(open(out + "/deal.json"))["memorymatch"]
assert deal["time"] == 45, deal
deck = deal["deck"]
assert sorted(deck) == sorted(set(deck)) * 2 or all(deck.count(m) == 2 for m in deck), deck
pairs = {}
for i, m in enumerate(deck):
    pairs.setdefault(m, []).append(i)
prefix = open(out + "/deal.script").read().replace("dump deal.json\n", "")
win = [prefix.replace("Health 100", "Health 100"),
       "click timer_pause", "ticks 5", "expect memorymatch.paused == 1",
       "screenshot paused.png", "click BUTTON_QUIT", "ticks 5",
       "expect memorymatch.didquit == 1", "click BUTTON_NO", "ticks 5",
       "expect memorymatch.didquit == 0", "click BUTTON_RESUME", "ticks 60"]
first = True
for m, (a, b) in pairs.items():
    win += ["click CARD%d" % a, "ticks 70", "click CARD%d" % b, "ticks 70"]
    if first:
        win += ["expect memorymatch.matchesmade == 1", "screenshot midgame.png"]
        first = False
win += ["expect memorymatch.phase == win", "screenshot win.png", "ticks 620",
        "expect memorymatch.phase == finished", "dump before.json", "wait-idle",
        "screenshot finish.png", "click BUTTON_OK", "wait-screen main", "wait-idle", "dump after.json"]
open(out + "/win.script", "w").write("\n".join(win) + "\n")
# A loss: one wrong pair, one right pair, then the clock runs out.
a, b = pairs[deck[0]]
wrong = next(i for i in range(20) if deck[i] != deck[0])
loss = [prefix.replace("Health 100", "Health 40"), "expect memorymatch.time == 25",
        "click CARD%d" % a, "ticks 70", "click CARD%d" % wrong, "ticks 250",
        "click CARD%d" % a, "ticks 70", "click CARD%d" % b, "ticks 70",
        "expect memorymatch.score == 1", "ticks 5200", "expect memorymatch.phase == timeup",
        "screenshot timeup.png", "ticks 620", "screenshot loss-finish.png",
        "wait-idle", "click BUTTON_OK", "wait-screen main", "wait-idle", "dump loss.json"]
open(out + "/loss.script", "w").write("\n".join(loss) + "\n")
PY
run win
run loss
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
before = json.load(open(out + "/deal.json"))
fin = json.load(open(out + "/before.json"))["memorymatch"]
after = json.load(open(out + "/after.json"))
loss = json.load(open(out + "/loss.json"))
p0, p1, pl = before["Player"], after["Player"], loss["Player"]
inv = p1["inventory"]
def count(p, name):
    return p["inventory"].get(name, 0)
# Ten pairs found: ten technical points, the inspiration of the time left,
# the sketchbook token and level 1's one grade-C token.
assert p1["technicalskill"] == p0["technicalskill"] + 10, (p0["technicalskill"], p1["technicalskill"])
assert fin["InspireReward"] > 0 and p1["inspiration"] == min(100, p0["inspiration"] + fin["InspireReward"]), fin
assert count(p1, "Sketchbook Token") == 1, inv.get("Sketchbook Token")
assert count(p1, "Token - C Grade") == 1, inv.get("Token - C Grade")
assert after["GameTime"]["onturn"] == before["GameTime"]["onturn"] + 1, after["GameTime"]
# Time up: the one pair's point, no inspiration, no tokens, one turn.
assert pl["technicalskill"] == p0["technicalskill"] + 1
assert pl["inspiration"] == p0["inspiration"]
assert count(pl, "Token - C Grade") == 0 and count(pl, "Sketchbook Token") == 0
assert loss["GameTime"]["onturn"] == before["GameTime"]["onturn"] + 1, loss["GameTime"]
print("memory match: win and loss ok", fin["InspireReward"])
PY
