#!/bin/sh
# The first-run prompt and the player manager through the real event queue:
# create players, refuse a name that would leave the profiles folder, list
# only "name.dat" files, delete a player; the profile files follow.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/home/Corvenna/Pelmora/profiles"
cd "$out"
profiles="$out/home/Corvenna/Pelmora/profiles"
# Files that are not profiles stay out of the list.
touch "$profiles/notes.txt" "$profiles/Anna.dat.bak" "$profiles/Anna.DAT"

cat > profiles.script <<'SCRIPT'
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
# No player yet: the title's first-run prompt makes the first one.
expect title.EnterName == 1
expect Profiles.Names == []
type bea
ticks 20
click OK
ticks 60
expect Profiles.Names == ["Bea"]
expect Profiles.ProfileName == Bea
expect title.Welcome == "Welcome Bea"
click CHANGEPLAYER
ticks 60
expect Profiles.PlayerManager.Names == ["Bea"]
ticks 60
click CREATE
ticks 60
type ../x
ticks 20
click OK
ticks 60
screenshot refused.png
expect dialogs.2.caption == "Please enter a name."
click OK
ticks 60
click Cancel
ticks 60
click CREATE
ticks 60
type Cleo
ticks 20
click OK
ticks 60
expect Profiles.Names == ["Bea","Cleo"]
expect Profiles.ProfileName == Cleo
expect title.Welcome == "Welcome Cleo"
click CHANGEPLAYER
ticks 60
screenshot manager.png
expect Profiles.PlayerManager.Value == Cleo
click DELETE
ticks 60
click Yes
ticks 60
expect Profiles.PlayerManager.Names == ["Bea"]
click OK
ticks 60
expect Profiles.ProfileName == Bea
expect title.Welcome == "Welcome Bea"
dump profiles.json
quit
SCRIPT
"$pelmora" --headless --home "$out/home" --script profiles.script
test -f "$profiles/Bea.dat" || { echo "no Bea.dat"; exit 1; }
test ! -f "$profiles/Cleo.dat" || { echo "Cleo.dat not deleted"; exit 1; }
test ! -e "$out/home/Corvenna/Pelmora/x.dat" && test ! -e "$out/home/Corvenna/x.dat" ||
    { echo "a file left the profiles folder"; exit 1; }
echo "profiles ok"
