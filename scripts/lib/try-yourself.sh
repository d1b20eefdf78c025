#!/usr/bin/env bash
# scripts/play --yourself tried as a person would, on a virtual X server: xdotool holds keys, moves
# and clicks the mouse in the game's window, and the screen is photographed at each step.
#   scripts/lib/try-yourself.sh OUT_FOLDER
# Runs in a home folder of its own under OUT_FOLDER (a first launch: no profile, no character), so
# the run makes the character "Tess" from the title and starts her in TRY_LEVEL. Leaves OUT_FOLDER/NN-step.png for each step,
# the player's log (play-yourself.log) and the steps' lines (steps.txt). Exits 1 when the window
# never opens or the player ends early.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:?usage: try-yourself.sh OUT_FOLDER}
rm -rf "$out"
mkdir -p "$out/home" "$out/fb"
out=$(cd "$out" && pwd)

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -fbdir "$out/fb" -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
play_pid=""
cleanup() {
  [ -z "$play_pid" ] || kill -TERM "$play_pid" 2>/dev/null || true
  pkill -TERM -f "tarne-player --host=sdl --platform=desktop" 2>/dev/null || true
  sleep 1
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 1 50); do
  [ -s "$out/fb/Xvfb_screen0" ] && break
  sleep 0.1
done
export DISPLAY=$display

# The game starts its characters in the level TRY_LEVEL (Area1, the first level of fights, by
# default) through the settings' environment override.
level=${TRY_LEVEL:-Area1}
HOME="$out/home" XDG_DATA_HOME="$out/home/.local/share" TARNE_GAME_START_LEVEL="$level" scripts/play --yourself >"$out/play.txt" 2>&1 &
play_pid=$!
window=""
for _ in $(seq 1 600); do
  window=$(xdotool search --name '^Tarne$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$play_pid" 2>/dev/null || { cat "$out/play.txt"; echo "try: scripts/play --yourself ended before its window opened"; exit 1; }
  sleep 0.5
done
[ -n "$window" ] || { echo "try: no window after 300 s"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "try: the window $WIDTH x $HEIGHT at $X, $Y" | tee "$out/steps.txt"

shots=0
step() { echo "try: $*" | tee -a "$out/steps.txt"; }
shot() {
  shots=$((shots + 1))
  local name
  name=$(printf '%s/%02d-%s.png' "$out" "$shots" "$1")
  python3 scripts/lib/xwd-to-png.py "$out/fb/Xvfb_screen0" "$name" "$X" "$Y" "$WIDTH" "$HEIGHT"
  step "screenshot $(basename "$name")"
}
# Window points (pixels from the top left), clicked with the left button.
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
press() { xdotool key --window "$window" "$1"; }
hold() {
  xdotool keydown --window "$window" "$1"
  sleep "$2"
  xdotool keyup --window "$window" "$1"
}
alive() { kill -0 "$play_pid" 2>/dev/null || { step "the game ended early"; exit 1; }; }
log="build/release/play-yourself.log"
# Waits up to $2 seconds for a line matching $1 in the game's log.
wait_for() {
  for _ in $(seq 1 $(($2 * 4))); do
    grep -qE "$1" "$log" 2>/dev/null && return 0
    alive
    sleep 0.25
  done
  step "no line matching '$1' after $2 s"
  return 1
}

wait_for '^flow: title$' 120
sleep 2
shot title
step "clicking the title's cover, the welcome box's OK and Play"
click 480 460; sleep 1.5
click 480 400; sleep 1.5
click 480 270
wait_for '^flow: panel Panel18 shown' 30 || true
sleep 2
shot character-menu
step "the empty slot, the name typed at the keyboard, Create and yes"
click 336 175; sleep 2
click 400 565; sleep 0.5
xdotool type --window "$window" --delay 120 Tess
sleep 0.5
click 680 565; sleep 1.5
click 390 400
wait_for '^flow: starting Tess' 30
wait_for "^Loaded level [0-9]+ \\($level\\)" 60
sleep 6
shot "$(echo "$level" | tr '[:upper:]' '[:lower:]')"
step "W held 2 s: the hero walks ahead"
hold w 2
step "the mouse moved right: the view turns"
for _ in $(seq 1 20); do xdotool mousemove_relative -- 15 0; sleep 0.03; done
sleep 0.5
shot walked-and-turned
step "2: her second weapon; R: it reloads from its reserve"
press 2
sleep 2
press r
sleep 2.5
step "the left button held 1.5 s: she fires"
xdotool mousedown 1; sleep 1.5; shot firing; xdotool mouseup 1
sleep 1
step "B: the bag"
press b
sleep 3
shot bag
step "Escape closes it"
press Escape
sleep 3
step "O: the item shop"
press o
sleep 3
shot shop
step "Escape closes it"
press Escape
sleep 3
step "Escape: the game menu, then its Co-op clicked"
press Escape
sleep 2
shot game-menu
click 640 160
sleep 2
sleep 4
shot co-op-lobby
alive
step "the game's log: what the run reached"
grep -E '^flow: ' "$log" | tail -n 40 | tee -a "$out/steps.txt"
cp "$log" "$out/play-yourself.log"
