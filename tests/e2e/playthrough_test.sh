#!/bin/sh
# The whole game played through from a fresh home, in two runs of the
# program on one home (and a short one between them that reads the memory
# match's deal): the first from the splash screen through the front
# end, a new game's opening, the hub and its boxes, a job applied for, its
# answer in the morning mail and the work on it with the change display, a
# day out at each place, sleep by night and a nap by day, a phone call, the
# three mini-games, the inventory and help, and a save; the second resumes
# the saved game from the title, wins a memory match, sells its painting at
# the Saturday market and reads the sales receipt at home, wins the game,
# plays the ending and takes new game plus. The virtual clock makes every
# run the same, so the pages and calls met on the way are checked by name.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"

cat > part1.script <<'SCRIPT'
# Part one: a fresh home, the front end, a new game through its opening,
# the hub's boxes, a job applied for and answered, work, a day out, sleep,
# a phone call, help, the inventory, the three mini-games, and a save.
wait-screen splash
key Enter
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
expect dialogs.0.caption == "Please enter your name"
type nora
ticks 20
key Enter
ticks 80
expect title.Welcome == "Welcome Nora"
expect Profiles.ProfileName == Nora
click OPTIONS
wait-screen options
wait-idle
click CREDITS
wait-screen credits
wait-idle
click OK
wait-screen options
wait-idle
key Escape
ticks 80
click YES
wait-screen title
wait-idle
click CHANGEPLAYER
ticks 80
expect Profiles.PlayerManager.Names == ["Nora"]
click Cancel
ticks 80
click PLAYGAME
ticks 200
expect dialogs.0.caption == "Please name the heroine."
key Enter
wait-screen opening
wait-idle
expect opening.page == "opening01"
key Space
ticks 2
click-at 400 300
ticks 260
expect opening.page == "opening02"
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
key Space
ticks 2
click-at 400 300
ticks 5
expect opening.page == "opening07"
key Space
ticks 2
click-at 400 300
wait-screen main
wait-idle
ticks 20
expect main.open == tutorial
expect Player.money == 0
expect GameTime.day == 1
expect GameTime.onturn == 0
click No
ticks 40
expect Player.seenopening == 1
# Out to the library.
click MAIN_SHOES
ticks 80
click BUTTON_OUTSIDE
wait-screen itinerary
wait-idle
expect itinerary.cards.0.place == library
click BUTTON_OK
wait-screen library
wait-idle
key Space
ticks 2
# Library_opening001: "Hi! I just moved to Lantern Row."
click OPTION1
ticks 20
key Space
ticks 2
# lib_first_card: "What would you recommend?"
click OPTION1
ticks 20
key Space
ticks 2
# lib_first_sections: People and conversation.
click OPTION1
ticks 20
key Space
ticks 2
# lib_first_social: Read by the window.
click OPTION1
ticks 20
key Space
ticks 2
# lib_first_end: "I will."
click OPTION1
ticks 20
wait-screen main
wait-idle
ticks 20

# The gear: the job listing has offers once a turn has passed; the first
# basic one is applied for.
click MAIN_GEAR
ticks 80
expect main.actiondialog.kind == taskmenu
click Look for Jobs
ticks 80
expect main.actiondialog.kind == joblisting
expect main.actiondialog.task == "Bake Sale Banner"
screenshot listing.png
click Job Offer OK
wait-screen jobresult
expect Player.totaljobapplications == 1
wait-idle
screenshot jobresult.png
wait-screen main
wait-idle
ticks 20
expect GameTime.onturn == 2
expect main.daytime_details == Night

# The box: the inventory.
click MAIN_BOX
wait-screen inventory
wait-idle
screenshot inventory.png
click BUTTON_EXIT
wait-screen main
wait-idle

# Sleep by night rolls the day.
click MAIN_CLOCK
ticks 80
click BUTTON_SLEEP
wait-screen sleep
expect sleep.picture != ""
screenshot sleep-night.png
wait-screen main
wait-idle
ticks 20
expect GameTime.day == 2
expect GameTime.onturn == 0

# The morning of day two: the phone rings; she answers.
expect main.open == phone
screenshot phone-ringing.png
click OK
wait-screen phone
wait-idle
expect phone.call == phone_renown01_easy
key Space
ticks 2
# phone_renown01_easy: "I'd love to."
click OPTION1
ticks 20
key Space
ticks 2
# phone_r1e_yes: Hang up and plan cats.
click OPTION1
ticks 20
wait-screen main
wait-idle
ticks 20
expect GameTime.onturn == 1

# Afternoon: the memory match, quit through its question; the turn passes.
click MAIN_PUZZLE
ticks 80
expect main.actiondialog.kind == minigame
click PLAY MEMMATCH
wait-screen memorymatch
wait-idle
ticks 600
screenshot memorymatch.png
click TIMER_PAUSE
ticks 20
click BUTTON_QUIT
ticks 20
click BUTTON_YES
wait-screen main
wait-idle
ticks 20
expect GameTime.onturn == 2

# Night: sleep again; the third day begins.
click MAIN_CLOCK
ticks 80
click BUTTON_SLEEP
wait-screen sleep
wait-screen main
wait-idle
ticks 20
expect GameTime.day == 3
expect GameTime.onturn == 0

# The morning mail: the application is accepted.
expect main.open == mail
ticks 80
expect main.mail.counter == "1 unread message(s)"
screenshot mail.png
click New Message OK
ticks 40
expect main.mail.letter == accepted
expect main.mail.task == "Bake Sale Banner"
expect "Tasks.tasks.Bake Sale Banner.isworkingon" == 1
click New Message OK
ticks 60
expect main.open == ""

# A turn of work by day.
click MAIN_GEAR
ticks 80
click Work on Job
ticks 80
expect main.actiondialog.task == "Bake Sale Banner"
click Task OK
wait-screen workresult
expect workresult.night == false
wait-idle
ticks 720
screenshot work-day.png
wait-screen main
wait-idle
expect GameTime.onturn == 1
# The change display moves the bars and counts, then the hub takes clicks.
ticks 100
screenshot change-display.png
ticks 700
expect main.onmove == 6
expect main.runtally == 0

# Afternoon: the craft game, quit through its question.
click MAIN_PUZZLE
ticks 80
click PLAY TILESWAP
wait-screen craft
wait-idle
screenshot craft.png
click QUIT
ticks 60
click YES
ticks 60
expect craft.didquit == 1
click BUTTON_OK
wait-screen main
wait-idle
ticks 800
expect GameTime.onturn == 2

# Night: out to the park, changing out of her pajamas first.
click MAIN_SHOES
ticks 80
click BUTTON_OUTSIDE
wait-screen itinerary
wait-idle
expect itinerary.outfit != Pajamas
click ARROW_RIGHT
ticks 10
click ARROW_RIGHT
ticks 10
expect itinerary.place == park
screenshot itinerary-night.png
click BUTTON_OK
wait-screen park
wait-idle
key Space
ticks 2
# New_to_Park_Night: Walk around the pond.
click OPTION1
ticks 20
key Space
ticks 2
# park_newn_walk: Head home.
click OPTION1
ticks 20
key Space
ticks 2
# park_newn_end: Go home.
click OPTION1
ticks 20
wait-screen main
wait-idle
ticks 800
expect GameTime.day == 4
expect GameTime.onturn == 0

# Morning: the writing game, quit through its question.
click MAIN_PUZZLE
ticks 80
click PLAY WORDGAME
wait-screen writingtopic
wait-idle
click INSPIRATION
wait-screen writing
wait-idle
screenshot writing.png
click QUIT
ticks 60
click YES
wait-screen main
wait-idle
ticks 800
expect GameTime.onturn == 1

# Afternoon: a nap.
click MAIN_CLOCK
ticks 80
click BUTTON_SLEEP
wait-screen sleep
screenshot sleep-day.png
wait-screen main
wait-idle
ticks 800
expect GameTime.onturn == 2
expect GameTime.day == 4

# Night: the museum.
click MAIN_SHOES
ticks 80
click BUTTON_OUTSIDE
wait-screen itinerary
wait-idle
click ARROW_RIGHT
ticks 10
expect itinerary.place == museum
click BUTTON_OK
wait-screen museum
wait-idle
key Space
ticks 2
# Museum_closed_opening01: Wave to Tomas.
click OPTION1
ticks 20
key Space
ticks 2
# mus_night_wave: Go home.
click OPTION1
ticks 20
wait-screen main
wait-idle
ticks 800
expect GameTime.day == 5

# The inventory leads on to the help pages.
click MAIN_BOX
wait-screen inventory
wait-idle
click BUTTON_OK
wait-screen help
wait-idle
expect help.entryPage == A_Help_Opening_01
screenshot help.png
click OPTION1
ticks 20
expect help.page == help_work
click OPTION3
ticks 20
expect help.page == help_end
click OPTION1
wait-screen main
wait-idle
ticks 800
expect GameTime.onturn == 0

# The clock: the game is saved.
click MAIN_CLOCK
ticks 80
click BUTTON_SAVE
ticks 80
expect main.question == "Are you sure you want to save?"
click Yes
ticks 80
expect main.open == actiondialog
click Close Dialog
ticks 80
expect main.open == ""
dump part1.json
quit
SCRIPT
"$pelmora" --headless --home "$out/home" --script part1.script --dump-state part1-final.json

cat > part2-head.script <<'SCRIPT'
# Part two: the same home later: the gallery, the saved game resumed, a
# won memory match, a Saturday at the market with its sales receipt, and
# the victory through its ending to the end-of-game options.
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
expect title.Welcome == "Welcome Nora"

# The gallery: no ending seen yet.
click GALLERY
wait-screen gallery
wait-idle
expect gallery.page == "1 / 15"
expect gallery.picture == Ending_Locked.jpg
screenshot gallery.png
click BUTTON_EXIT
wait-screen title
wait-idle

# The saved game resumes where it was saved.
click PLAYGAME
wait-screen main
wait-idle
ticks 800
expect GameTime.day == 5
expect Player.money == 245
expect GameTime.dayofweek == Thursday

# Something to sell: a won memory match gives a grade-C painting token.
click MAIN_PUZZLE
ticks 80
click PLAY MEMMATCH
wait-screen memorymatch
wait-idle
# The cards take their places on the desk first.
ticks 450
SCRIPT

# The cards are dealt the same on every run (the virtual clock): a first
# run stops at the deal and dumps it, and part two turns the pairs over.
{ cat part2-head.script; printf 'dump deal.json\nquit\n'; } > deal.script
"$pelmora" --headless --home "$out/home" --script deal.script --dump-state deal-final.json
python3 - > part2-cards.script <<'PY'
import json
deck = json.load(open("deal.json"))["memorymatch"]["deck"]
pairs = {}
for i, motif in enumerate(deck):
    pairs.setdefault(motif, []).append(i)
assert len(pairs) == 10 and all(len(p) == 2 for p in pairs.values()), deck
for a, b in pairs.values():
    print("click CARD%d\nticks 70\nclick CARD%d\nticks 70" % (a, b))
PY

cat > part2-tail.script <<'SCRIPT'
expect memorymatch.phase == win
ticks 620
wait-idle
click BUTTON_OK
wait-screen main
wait-idle
ticks 800
expect "Player.inventory.Token - C Grade" == 1
expect GameTime.onturn == 1

# On to Saturday: a nap, a night's sleep, two naps and a night's sleep.
click MAIN_CLOCK
ticks 80
click BUTTON_SLEEP
wait-screen sleep
wait-screen main
wait-idle
ticks 800
click MAIN_CLOCK
ticks 80
click BUTTON_SLEEP
wait-screen sleep
wait-screen main
wait-idle
ticks 800
expect GameTime.dayofweek == Friday
click MAIN_CLOCK
ticks 80
click BUTTON_SLEEP
wait-screen sleep
wait-screen main
wait-idle
ticks 800
click MAIN_CLOCK
ticks 80
click BUTTON_SLEEP
wait-screen sleep
wait-screen main
wait-idle
ticks 800
click MAIN_CLOCK
ticks 80
click BUTTON_SLEEP
wait-screen sleep
wait-screen main
wait-idle
ticks 800
expect GameTime.dayofweek == Saturday
expect GameTime.onturn == 0

# The market permit is set by hand: Emmy brings it only after a Saturday
# at the market, a second Saturday and a weekday at the pond in between,
# two weeks of turns. What that way leaves behind is set with it.
set "Player.inventory.Market Access.count" 1
set "Player.inventory.Market - Counter.count" 1
set "Player.inventory.Know Emmy.count" 1
click MAIN_SHOES
ticks 80
click BUTTON_OUTSIDE
wait-screen itinerary
wait-idle
click ARROW_RIGHT
ticks 10
click ARROW_RIGHT
ticks 10
expect itinerary.place == park
click BUTTON_OK
wait-screen park
wait-idle
expect park.entryPage == Market_Phase03
key Space
ticks 2
# Market_Phase03: Open the stall. The stall's page sells what she has.
click OPTION1
ticks 20
key Space
ticks 2
# The token sold for 45 (the dump lists only the things she holds).
expect Player.money == 290
# park_m3_sell: Keep going.
click OPTION1
ticks 20
key Space
ticks 2
# park_m3_hen: Chase the hen.
click OPTION1
ticks 20
key Space
ticks 2
# park_m3_catch: Pack up and go home.
click OPTION1
ticks 20
wait-screen main
wait-idle
ticks 20

# Home again: the receipt of the sale waits before anything else moves.
expect main.open == receipt
ticks 300
expect main.open == receipt
expect main.onmove == 0
expect dialogs.0.state.kind == "receipt"
expect dialogs.0.state.rows.0.count == "0x"
expect dialogs.0.state.rows.0.amount == "$0"
expect dialogs.0.state.rows.1.count == "0x"
expect dialogs.0.state.rows.2.count == "1x"
expect dialogs.0.state.rows.2.amount == "$45"
expect dialogs.0.state.rows.4.count == "0x"
expect dialogs.0.state.total == 45
screenshot receipt.png
click CLOSE DIALOG
ticks 40
expect main.open == ""
expect main.receiptdialogrunning == 0
# Then the change display runs its course.
ticks 800
expect main.onmove == 6

# The winning amount is set by hand on the inventory screen: earning 50,000
# takes a hundred days and more. The victory runs when the main screen is
# entered again.
click MAIN_BOX
wait-screen inventory
wait-idle
set Player.money 50000
click BUTTON_EXIT
wait-screen main
expect main.playermadeamint == 1
# The receipt closed the sale's records: none shows on this visit.
expect main.receiptdialogrunning == 0
ticks 50
screenshot victory.png
wait-screen closing
expect closing.ending == Ending_Generic01.dif
wait-idle
key Space
ticks 2
screenshot closing.png
key Space
ticks 2
# Ending_Generic01: Turn the page.
click OPTION1
ticks 20
key Space
ticks 2
# Ending_Generic01_b: Turn the page.
click OPTION1
ticks 20
key Space
ticks 2
# Ending_Generic01_c: Turn the page.
click OPTION1
ticks 20
key Space
ticks 2
# Ending_Generic01_d: click anywhere
click-at 400 300
ticks 10
wait-screen endsave
wait-idle
screenshot endsave.png
expect endsave.options.1 == "NEW GAME PLUS"
click NEW GAME PLUS
wait-screen title
wait-idle

# New game plus: a new game that keeps her skills and the ending seen.
expect Player.money == 0
# (104 from part one and ten pairs of the memory match)
expect Player.technicalskill == 114
expect Player.endingsviewed.14 == 1
expect GameTime.day == 1
dump part2.json
quit
SCRIPT
cat part2-head.script part2-cards.script part2-tail.script > part2.script
"$pelmora" --headless --home "$out/home" --script part2.script --dump-state part2-final.json
echo "play-through ok"
