#!/bin/sh
# A game from its opening to its end: a new player plays the opening
# conversation through to the main screen; then, from copies of that home,
# the game is saved, the money is set to the winning amount (a fixture: no
# one earns 50000 in a test) and the victory leads through the chosen
# ending, its closing conversation and the end-of-game options, once for
# each option. A later start of the game shows what the profile file kept,
# and the gallery shows the ending unlocked when the ending was kept.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"

# 1. A new player and a new game: the opening, page by page, to the main
#    screen.
cat > opening.script <<'SCRIPT'
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
type ann
ticks 20
click OK
ticks 60
click PLAYGAME
ticks 200
expect dialogs.0.caption == "Please name the heroine."
key Enter
wait-screen opening
wait-idle
expect opening.page == "opening01"
expect opening.background == "OPENING_LOFT.jpg"
ticks 200
expect opening.lineat < 27
screenshot opening-typing.png
key Space
ticks 2
expect opening.lineat == 27
expect opening.fadeToBlack.armed == 1
click-at 400 300
ticks 260
expect opening.page == "opening02"
screenshot opening-page2.png
key Space
ticks 2
click-at 400 300
ticks 5
expect opening.page == "opening03"
key Space
ticks 2
click-at 400 300
ticks 5
key Space
ticks 2
click-at 400 300
ticks 5
key Space
ticks 2
click-at 400 300
ticks 5
key Space
ticks 2
click-at 400 300
ticks 5
expect opening.page == "opening07"
expect opening.pagetype == 2
key Space
ticks 2
click-at 400 300
wait-screen main
wait-idle
expect main.open == tutorial
expect Player.money == 0
dump opening.json
quit
SCRIPT
"$pelmora" --headless --home "$out/home" --script opening.script --dump-state opening-final.json
profile="Corvenna/Pelmora/profiles/Ann.dat"
test -f "$out/home/$profile" || { echo "no profile file after the new game"; exit 1; }

# 2. The victory, once per end-of-game option, each from a copy of the home.
#    Before it, hard-won figures and a saved game to go back to: money 1234.
#    "Comic - NAMED" chooses the ending with a gallery slot of its own
#    (Ending_Generic02, seen flag 4, slot 5 of 15).
victory() {
    option="$1"
    name="$2"
    rm -rf "$out/home-$name"
    cp -r "$out/home" "$out/home-$name"
    cat > "victory-$name.script" <<SCRIPT
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
set Player.seenopening 1
set Player.money 1234
set Player.technicalskill 520
set Player.level 5
set Player.renown 45
set Player.renownlevel 4
set "Player.inventory.Comic - NAMED.count" 1
goto main
wait-screen main
wait-idle
# The statistic bars show the changed figures, then the money counts up
# to the new balance.
ticks 1100
expect main.onmove == 6
expect main.runtally == 0
click MAIN_CLOCK
ticks 80
click BUTTON_SAVE
ticks 60
click YES
ticks 60
# The winning amount, set by hand; the victory runs when the main screen
# is entered again.
set Player.money 50000
goto inventory
wait-screen inventory
wait-idle
click BUTTON_EXIT
wait-screen main
expect main.playermadeamint == 1
wait-screen closing
expect closing.ending == Ending_Generic02.dif
expect Player.endingsviewed.4 == 1
expect Player.endingsviewed.14 == 0
wait-idle
expect closing.page == "Ending_Generic02"
key Space
ticks 2
screenshot closing-$name.png
click OPTION1
ticks 5
expect closing.page == "Ending_Generic02_b"
key Space
ticks 2
click OPTION1
ticks 5
key Space
ticks 2
click OPTION1
ticks 5
expect closing.page == "Ending_Generic02_d"
expect closing.pagetype == 2
key Space
ticks 2
click-at 600 300
wait-screen endsave
wait-idle
screenshot endsave-$name.png
expect endsave.options.2 == "DO NOT SAVE"
click $option
wait-screen title
wait-idle
dump after-$name.json
quit
SCRIPT
    "$pelmora" --headless --home "$out/home-$name" --script "victory-$name.script" \
        --dump-state "victory-$name-final.json"
    # The next start loads the profile file as it was left.
    cat > "later-$name.script" <<'SCRIPT'
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
dump later.json
goto gallery
wait-screen gallery
wait-idle
click ARROW_RIGHT
ticks 5
click ARROW_RIGHT
ticks 5
click ARROW_RIGHT
ticks 5
click ARROW_RIGHT
ticks 5
expect gallery.page == "5 / 15"
screenshot gallery.png
dump gallery.json
quit
SCRIPT
    mkdir -p "later-$name"
    (cd "later-$name" && "$pelmora" --headless --home "$out/home-$name" \
        --script "../later-$name.script" --dump-state final.json)
}

victory "NEW GAME" new
victory "NEW GAME PLUS" plus
victory "DO NOT SAVE" nosave

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
def load(path):
    with open(f"{out}/{path}") as f:
        return json.load(f)
cases = {
    # option: money, technical skill, renown, ending 4 seen, its gallery slot
    "new": (0, 100, 10, 1, "Ending_Generic02.jpg"),
    "plus": (0, 520, 45, 1, "Ending_Generic02.jpg"),
    "nosave": (1234, 520, 45, 0, "Ending_Locked.jpg"),
}
for name, (money, tech, renown, seen, picture) in cases.items():
    for label, dump in (("after the option", load(f"after-{name}.json")),
                        ("in the profile file", load(f"later-{name}/later.json"))):
        p = dump["Player"]
        got = (p["money"], p["technicalskill"], p["renown"], p["endingsviewed"][4])
        want = (money, tech, renown, seen)
        assert got == want, f"{name} {label}: {got} != {want}"
    gallery = load(f"later-{name}/gallery.json")["gallery"]
    assert gallery["picture"] == picture, (name, gallery)
    locked = sum(1 for s in gallery["slots"] if s == "Ending_Locked.jpg")
    assert locked == 15 - seen, (name, gallery["slots"])
print("endings ok")
PY
