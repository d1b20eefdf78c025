#!/usr/bin/env bash
# The demo's veteran for the battle legs (scripts/play, scripts/lib/demo-legs.py): the saved
# character of the data folder in use (XDG_DATA_HOME; the main demo's Aria) is started in Area1 of
# the test project, where its VeteranSave scenario raises her to a veteran's level through the
# game's own experience gain and saves her. No play reaches those levels in a demo's time, so the
# veteran is a save the demo starts from, as a player starts a seasoned character. With
# NearLevelSave for SCENARIO she is instead given experience a few points short of her next level
# (the co-op leg's save, whose first kill online takes her over it).
#   make-veteran.sh PLAYER TEST_PROJECT LOG [SCENARIO]: prints the fixture's flow lines; fails
#     unless the scenario passed
set -euo pipefail
player=$1 project=$2 log=$3 scenario=${4:-VeteranSave}
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$(dirname "$log")"
TARNE_SCENARIO=$scenario TARNE_GAME_START_LEVEL=Area1 TARNE_GAME_DEMO_ONLINE=0 TARNE_GAME_DEMO_PORTAL=0 \
  "$player" --host=headless --frames=1200 --input="$root/Tests/Game/Scenarios/SavedHeroInArea1.input" "$project" \
  >"$log" 2>&1 || true
grep -E "^flow: (veteran|near level): |^scenario $scenario" "$log" || true
grep -q "^scenario $scenario: passed" "$log"
