#!/bin/sh
# The game's dialogs on the real screens, through the real event queue: the
# first-run name prompt keeps only the characters a file name may hold, a
# refused name brings the message box, the quit question is answered with
# the keyboard and with its buttons, and the player manager's list box is
# driven by the arrow keys.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
profiles="$out/home/Corvenna/Pelmora/profiles"

cat > prompt.script <<'SCRIPT'
key Enter
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
expect dialogs.0.caption == "Please enter your name"
# A blank name is refused with the message box.
type "  "
ticks 10
click OK
ticks 80
expect dialogs.1.caption == "Please enter a name."
screenshot message.png
click OK
ticks 80
expect dialogs.0.caption == "Please enter your name"
key Backspace
ticks 3
key Backspace
ticks 3
# Escape asks whether to quit over the prompt; "No" by key brings it back.
key Escape
ticks 80
expect dialogs.1.caption == "Are You Sure You Want to Quit?"
screenshot question.png
key N
ticks 80
expect title.DialogYesNo == 0
expect dialogs.0.caption == "Please enter your name"
type Ann/a:
ticks 30
expect dialogs.0.TextInput.Text == Anna
screenshot name.png
click OK
ticks 80
expect title.Welcome == "Welcome Anna"
# The quit question from the menu, "No" by its button.
click EXITGAME
ticks 80
expect dialogs.0.caption == "Are You Sure You Want to Quit?"
click No
ticks 80
expect title.DialogYesNo == 0
expect screen == title
quit
SCRIPT
"$pelmora" --headless --home "$out/home" --script prompt.script --dump-state prompt.json
test -f "$profiles/Anna.dat" || { echo "no Anna.dat"; exit 1; }

# Six more players, so the list is longer than the box.
for name in Bea Cleo Dana Eve Flo Greta; do cp "$profiles/Anna.dat" "$profiles/$name.dat"; done

cat > list.script <<'SCRIPT'
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
expect title.EnterName == 0
click CHANGEPLAYER
ticks 80
expect Profiles.PlayerManager.Value == Anna
key Down
ticks 3
expect Profiles.PlayerManager.Index == 1
expect Profiles.PlayerManager.Value == Bea
key Down
ticks 3
key Down
ticks 3
key Down
ticks 3
key Down
ticks 3
key Down
ticks 3
expect Profiles.PlayerManager.Index == 6
expect Profiles.PlayerManager.Value == Greta
expect Profiles.PlayerManager.TopIndex > 0
screenshot list.png
# Escape cancels the manager; it does not ask whether to quit.
key Escape
ticks 80
expect Profiles.PlayerManager == null
expect title.PlayerManager == 0
expect title.DialogYesNo == 0
expect Profiles.ProfileName == Anna
# "Yes" by key ends the program through the exit fade; the script would
# time out waiting if it did not.
key Escape
ticks 80
expect dialogs.0.caption == "Are You Sure You Want to Quit?"
key Y
ticks 100000
SCRIPT
"$pelmora" --headless --home "$out/home" --script-timeout 10 --script list.script \
    --dump-state list.json
test -f "$out/home/Corvenna/Pelmora/GoodExit.dat" || { echo "no GoodExit.dat after quitting"; exit 1; }
echo "dialogs ok"
