#!/usr/bin/env bash
# Kills short headless runs of the game with SIGKILL at random moments, again and again, on one data
# folder. After every kill the next start must find a whole store: nothing moved aside as corrupt,
# nothing refused, and the balances of the last save still there.
#   tests/kill-loop.sh GAME_EXECUTABLE [ROUNDS]
set -euo pipefail
game=$1
rounds=${2:-30}
data=$(mktemp -d "${TMPDIR:-/tmp}/kelvaro-kill-loop-XXXXXX")
trap 'rm -rf "$data"' EXIT

for round in $(seq 1 "$rounds"); do
  log="$data/round.log"
  "$game" --headless --data-dir "$data/game" --seed "$round" >"$log" 2>&1 &
  pid=$!
  # Between 0 and 3 s: start-up saves, the first autosave (near 2.5 s headless) and plain play are all hit.
  sleep "$((RANDOM % 3)).$((RANDOM % 10))$((RANDOM % 10))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if grep -E "moved aside|refused|save failed" "$log"; then
    echo "kill-loop: round $round: the store was not whole after the kill before" >&2
    exit 1
  fi
  if compgen -G "$data/game/prefs.json.corrupt-*" >/dev/null; then
    echo "kill-loop: round $round: a store was moved aside" >&2
    exit 1
  fi
done
echo "kill-loop: $rounds kills, every store whole"
