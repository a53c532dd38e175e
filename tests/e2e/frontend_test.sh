#!/bin/sh
# The front end from a fresh home, twice. The first run skips the splash
# with Enter, makes the first player at the name prompt, changes the
# pointer and the volumes on the options screen, visits the credits,
# answers the Escape questions both ways and plays a new game: the heroine
# prompt emptied gives "Ellie" and the opening. The second run waits the
# splash out, goes straight past the name prompt with the same player, and
# finds the pointer and the volumes as they were left; full screen goes on
# and off.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"

cat > first.script <<'SCRIPT'
wait-screen splash
key Enter
wait-screen loading
expect Splash.skipped == 1
expect Splash.steps == 1
wait-idle
click CLICKHERE
wait-screen title
wait-idle
expect title.EnterName == 1
expect dialogs.0.caption == "Please enter your name"
type mira
ticks 20
key Enter
ticks 80
expect title.EnterName == 0
expect title.Welcome == "Welcome Mira"
expect Profiles.ProfileName == Mira
screenshot title.png
# The quit question, "No" by its button.
key Escape
ticks 80
expect dialogs.0.caption == "Are You Sure You Want to Quit?"
click NO
ticks 80
expect title.DialogYesNo == 0
expect screen == title
click OPTIONS
wait-screen options
wait-idle
screenshot options.png
expect options.Cursor == "Brush 1"
click CURSORARROW_RIGHT
ticks 10
click CURSORARROW_RIGHT
ticks 10
expect GameTime.me == 2
expect options.Cursor == "Brush 3"
click MUSICARROW_LEFT
ticks 10
click MUSICARROW_LEFT
ticks 10
click SOUNDARROW_LEFT
ticks 10
expect Game.MusicVolume == 80
expect Game.SoundVolume == 90
expect Game.SpeechVolume == 90
expect "Settings.MUSIC VOLUME" == 80
expect "Settings.SOUND VOLUME" == 90
click CREDITS
wait-screen credits
wait-idle
screenshot credits.png
click OK
wait-screen options
wait-idle
# Escape asks whether to leave: "No" stays, "Yes" goes to the title.
key Escape
ticks 80
expect dialogs.0.caption == "Exit to Title Screen?"
screenshot options-question.png
click NO
ticks 80
expect screen == options
expect options.DialogYesNo == 0
key Escape
ticks 80
click YES
wait-screen title
wait-idle
expect title.donotresetmusic == 0
expect title.RestartMusic == 0
expect Game.MusicVolume == 80
click CHANGEPLAYER
ticks 80
expect Profiles.PlayerManager.Names == ["Mira"]
screenshot players.png
click Cancel
ticks 80
# A new game: the menu fades to black, then the heroine prompt opens with
# the name she had; emptied, it gives "Ellie".
set Player.avatarname Zoe
key Enter
ticks 20
expect title.dofadetoblack == 1
ticks 150
expect title.DialogHerosName == 1
expect dialogs.0.caption == "Please name the heroine."
expect dialogs.0.TextInput.Text == Zoe
screenshot heroine.png
key Backspace
ticks 3
key Backspace
ticks 3
key Backspace
ticks 3
expect dialogs.0.TextInput.Text == ""
key Enter
wait-screen opening
wait-idle
expect Player.avatarname == Ellie
expect opening.page == "opening01"
screenshot opening.png
# Escape asks before the story is left for the title.
key Escape
ticks 30
expect dialogs.0.caption == "Exit to Title Screen?"
click YES
wait-screen title
wait-idle
expect title.Welcome == "Welcome Mira"
dump first.json
quit
SCRIPT
"$pelmora" --headless --home "$out/home" --script first.script --dump-state first-final.json

cat > second.script <<'SCRIPT'
wait-screen splash
ticks 150
screenshot splash.png
wait-screen loading
expect Splash.skipped == 0
expect Splash.steps == 320
wait-idle
click CLICKHERE
wait-screen title
wait-idle
expect title.EnterName == 0
expect title.Welcome == "Welcome Mira"
expect GameTime.me == 2
expect Game.MusicVolume == 80
expect Game.SoundVolume == 90
expect Game.SpeechVolume == 90
# Cancelling the heroine prompt fades the menu back in.
click PLAYGAME
ticks 150
expect title.DialogHerosName == 1
click Cancel
ticks 150
expect title.DialogHerosName == 0
expect title.blackalpha == 1
click OPTIONS
wait-screen options
wait-idle
expect options.Cursor == "Brush 3"
expect options.MusicText == "80"
expect options.SoundText == "90"
# Full screen on and off again, the button following.
click FULLSCREEN
ticks 30
expect Game.FullScreen == 1
expect "Settings.FULL SCREEN" == 1
click FULLSCREEN
ticks 30
expect Game.FullScreen == 0
expect "Settings.FULL SCREEN" == 0
quit
SCRIPT
"$pelmora" --headless --home "$out/home" --script second.script --dump-state second-final.json
echo "front end ok"
