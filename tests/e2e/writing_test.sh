#!/bin/sh
# The writing game played headless: a first run reads the drawn word from the
# dump (the virtual clock draws the same word on every run of the same
# start), then a run solves it with the keyboard and a letter button, and one
# loses it. Both press a wrong key twice (the second press costs nothing) and
# a key after the end (ignored). The dumps show the stress, the inspiration
# and the turn that passed.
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
set Player.stress 50
set Player.inspiration 10
goto writingtopic
wait-screen writingtopic
wait-idle
click INSPIRATION
wait-screen writing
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
w = d["writing"]
assert w["phase"] == "guessing" and w["tries"] == 5 and w["guesses"] == "", w
assert w["category"] == 2 and w["subject"] == "Inspiration", w
word = w["word"].upper()
letters = sorted(set(c for c in word if c.isalpha()))
wrong = [c for c in "ZQXJKVWYBFMPUHDGLC" if c not in word][:5]
prefix = open(out + "/deal.script").read().replace("dump deal.json\n", "")
# The win: the first letter by its button, the rest by key, one wrong key
# pressed twice on the way.
win = [prefix, "click " + letters[0], "ticks 5", "key " + wrong[0], "ticks 5",
       "key " + wrong[0], "ticks 5", "expect writing.tries == 4"]
for i, c in enumerate(letters[1:]):
    win += ["key " + c, "ticks 5"]
    if i == 1:
        win += ["screenshot writing-mid.png", "dump win-mid.json"]
win += ["key " + wrong[1], "ticks 150", "expect writing.results == 1", "expect writing.tries == 4",
        "screenshot writing-win.png", "dump win-end.json", "wait-idle",
        "expect dialogs.0.state.kind == \"writing results\"", "click OK", "wait-screen main",
        "wait-idle", "dump win-after.json"]
open(out + "/win.script", "w").write("\n".join(win) + "\n")
# The loss: one right letter, then five wrong ones, the first pressed twice.
lose = [prefix, "key " + letters[0], "ticks 5", "key " + wrong[0], "ticks 5", "key " + wrong[0],
        "ticks 5"]
for c in wrong[1:]:
    lose += ["key " + c, "ticks 5"]
lose += ["key " + letters[1], "ticks 150", "expect writing.results == 1", "expect writing.tries == 0",
         "screenshot writing-lose.png", "dump lose-end.json", "wait-idle", "click OK", "wait-screen main",
         "wait-idle", "dump lose-after.json"]
open(out + "/lose.script", "w").write("\n".join(lose) + "\n")
json.dump({"word": word, "letters": letters, "wrong": wrong}, open(out + "/plan.json", "w"))
PY
run win
run lose
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
plan = json.load(open(out + "/plan.json"))
word, letters, wrong = plan["word"], plan["letters"], plan["wrong"]
deal = json.load(open(out + "/deal.json"))
turn = deal["GameTime"]["onturn"]

mid = json.load(open(out + "/win-mid.json"))["writing"]
assert mid["phase"] == "guessing" and mid["tries"] == 4, mid
shown = [c for c in mid["cells"] if c >= 2]
assert sorted(set(chr(f + 63) for f in shown)) == sorted(set(mid["guesses"]) & set(word)), mid

end = json.load(open(out + "/win-end.json"))["writing"]
assert end["phase"] == "results" and end["tries"] == 4, end
assert end["guesses"] == "".join(sorted(set(letters) | {wrong[0]})), end
assert end["BonusPoints"] == 20 and end["StressReduction"] == 35, end
assert end["flipped"] == sum(1 for c in word if c.isalpha()), end
assert 1 not in end["cells"], end
after = json.load(open(out + "/win-after.json"))
assert after["Player"]["stress"] == 15, after["Player"]["stress"]
assert after["Player"]["inspiration"] == 30, after["Player"]["inspiration"]
assert after["GameTime"]["onturn"] == turn + 1, (after["GameTime"], turn)

end = json.load(open(out + "/lose-end.json"))["writing"]
revealed = word.count(letters[0])
assert end["phase"] == "results" and end["tries"] == 0, end
assert end["flipped"] == revealed and letters[1] not in end["guesses"], end
assert end["StressReduction"] == min(5 * revealed, 35) and end["BonusPoints"] == 0, end
after = json.load(open(out + "/lose-after.json"))
assert after["Player"]["stress"] == 50 - min(5 * revealed, 35), after["Player"]["stress"]
assert after["Player"]["inspiration"] == 10, after["Player"]["inspiration"]
assert after["GameTime"]["onturn"] == turn + 1, (after["GameTime"], turn)
print("writing: win and loss ok, word", word)
PY
