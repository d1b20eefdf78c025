#!/usr/bin/env bash
# The copies of the saves that another device of the player left in the cloud, for the cloud leg
# (scripts/play, scripts/lib/demo-legs.py): each SAVES folder becomes the next version of the cloud
# copy in CLOUD (the cloud store's folder of the documents folder), laid out as the game's cloud
# copies are, "sv_<format tag>/<version>/~profile" and ".../<character file name>", the data files
# without their suffix. The format tag is the saves' current one (PlayerProfile.currentFormatTag).
# A document that is no save lies beside them, as another application's would.
#   cloud-copy.sh CLOUD SAVES...: version 1 is the first SAVES, 2 the next
set -euo pipefail
tag=4
cloud=$1
shift
rm -rf "$cloud"
mkdir -p "$cloud"
echo "a note another application keeps in the same documents" >"$cloud/notes.txt"
version=0
for saves in "$@"; do
  version=$((version + 1))
  copy="$cloud/sv_$tag/$version"
  mkdir -p "$copy"
  for data in "$saves"/*.sav; do
    [ -e "$data" ] || continue
    name=$(basename "$data" .sav)
    cp "$data" "$copy/$name"
  done
  [ -e "$copy/~profile" ] || { echo "cloud-copy: no profile in $saves" >&2; exit 1; }
  echo "cloud-copy: version $version from $saves: $(cd "$copy" && ls | tr '\n' ' ')"
done
