#!/bin/sh
# The balance table: the playthrough bot plays seeds 1 to SEEDS of the default world, JOBS at a
# time, and prints one row a seed (the columns are the header's), then how many seeds beat the
# lord within the balance rule and how many found a fight rune in the first two lands.
# Usage: scripts/balance.sh BOT [SEEDS] [JOBS] [CONTENT_DIR]
set -eu
bot=$1
seeds=${2:-30}
jobs=${3:-4}
content=${4:-}
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c '"$0" --row --seed {} $1 || true' "$bot" "$content" \
  >"$rows"
echo "| seed | end | level at each person's first step (0 to 10), then at the end | fights |" \
  "most spare fights (mission) | deaths | clock | first fight rune |"
echo "|---|---|---|---|---|---|---|---|"
sort -t'|' -k2,2n "$rows"
passed=$(grep -c '^| [0-9]* | lord |' "$rows" || true)
runes=$(grep -c 'land [01], fight' "$rows" || true)
echo
echo "$passed of $seeds seeds beat the lord within the balance rule;" \
  "$runes found a fight rune in the first two lands"
[ "$passed" -eq "$seeds" ]
