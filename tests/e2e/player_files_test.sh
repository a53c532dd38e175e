#!/bin/sh
# The files of the player in the data folder are never taken through
# something planted there: a link, a folder or a named pipe at the lock
# file stops the start with the reason (no game runs unguarded, and a
# dangling link's target is never created); an error log planted as a hard
# link to a file elsewhere is replaced, not written through; a profiles
# folder that is a link to another place stops the start before a profile
# is written there.
set -eu
pelmora="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/outside"
cd "$out"
printf 'precious' > outside/precious.txt
cat > create.script <<'SCRIPT'
wait-screen loading
wait-idle
click CLICKHERE
wait-screen title
wait-idle
type Bea
ticks 20
click OK
ticks 60
quit
SCRIPT
fail() {
    echo "$1"
    [ -f "$2" ] && tail -5 "$2"
    exit 1
}

for kind in folder link dangling pipe; do
    data="$out/home-lock-$kind/Corvenna/Pelmora"
    mkdir -p "$data"
    case $kind in
    folder) mkdir "$data/Pelmora.lock"; what="a folder" ;;
    link) ln -s "$out/outside/precious.txt" "$data/Pelmora.lock"; what="a link" ;;
    dangling) ln -s "$out/outside/created" "$data/Pelmora.lock"; what="a link" ;;
    pipe) mkfifo "$data/Pelmora.lock"; what="a named pipe" ;;
    esac
    status=0
    timeout 60 "$pelmora" --headless --home "$out/home-lock-$kind" --script create.script \
        2> "lock-$kind.err" || status=$?
    [ "$status" -eq 1 ] || fail "lock $kind: the game ended with $status, not 1" "lock-$kind.err"
    grep -qF "Pelmora does not start: its lock file $data/Pelmora.lock cannot be taken (it is $what, not a file)" \
        "lock-$kind.err" || fail "lock $kind: no message" "lock-$kind.err"
    [ ! -e "$data/pelmora.ini" ] || fail "lock $kind: the game ran without its lock" "lock-$kind.err"
    [ ! -e outside/created ] || fail "lock $kind: the link's target was created"
    [ "$(cat outside/precious.txt)" = precious ] || fail "lock $kind: the file outside changed"
done

# A fatal error (a player's font picture that is no picture) with the error
# log planted as a hard link to the file outside.
mkdir -p mod/Data/fonts home-log/Corvenna/Pelmora
echo "not a picture" > mod/Data/fonts/Menu18.png
ln outside/precious.txt home-log/Corvenna/Pelmora/ErrorLog.txt
status=0
timeout 60 "$pelmora" --headless --home "$out/home-log" --data "$out/mod" --script create.script \
    2> log.err || status=$?
[ "$status" -ne 0 ] || fail "the broken font picture did not stop the game" log.err
[ "$(cat outside/precious.txt)" = precious ] || fail "the error log was written through a hard link"
grep -q "Error loading bitmap incbin::Data/fonts/Menu18.png" home-log/Corvenna/Pelmora/ErrorLog.txt ||
    fail "no error log" log.err

# The profiles folder as a link to a folder elsewhere.
mkdir -p home-profiles/Corvenna/Pelmora elsewhere
ln -s "$out/elsewhere" home-profiles/Corvenna/Pelmora/profiles
status=0
timeout 60 "$pelmora" --headless --home "$out/home-profiles" --script create.script \
    2> profiles.err || status=$?
[ "$status" -ne 0 ] || fail "the game started with its profiles folder linked elsewhere" profiles.err
grep -qF "The profiles folder $out/home-profiles/Corvenna/Pelmora/profiles is a link to another place" \
    profiles.err || fail "no message for the linked profiles folder" profiles.err
[ -z "$(ls -A elsewhere)" ] || fail "something was written through the link: $(ls -A elsewhere)"
echo "player files ok"
