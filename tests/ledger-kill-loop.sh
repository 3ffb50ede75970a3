#!/usr/bin/env bash
# Kills the game at random moments while the game server's replies are held back, then starts it again
# and checks that every token earn it claimed is on the server exactly once. Each round is a fresh
# install that opens Play (which claims the daily-login earn) and is killed with SIGKILL within 2.5 s:
# before the claim, between the claim and its send, while its answer is held, or after. The next start
# opens the menu, whose sync sends what is still queued; the round passes when the queue is empty, the
# server credited the earn once if the claim was stored and never if not, and the local balance is
# the server's. A round makes one or two accounts, all from loopback, whose server caps them at 20 an
# hour: keep ROUNDS at 10 or below.
#   tests/ledger-kill-loop.sh GAME_EXECUTABLE SERVER_EXECUTABLE [ROUNDS]
set -euo pipefail
game=$1
server=$2
rounds=${3:-8}
support=$(cd "$(dirname "$0")/Support" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvaro-ledger-kill-loop-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$server" --port 0 --db "$work/server.db" >"$work/server.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q "listening on" "$work/server.out" 2>/dev/null && break; sleep 0.05; done
server_port=$(sed -n 's/^listening on http:\/\/127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out")
[ -n "$server_port" ] || { echo "ledger-kill-loop: the server did not start" >&2; exit 1; }

# Every reply is held 0.3 s, the window in which a kill loses an earn that is not written ahead.
python3 "$support/delaying-proxy.py" "$server_port" 0.3 "$work/proxy.port" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/proxy.port" ] && break; sleep 0.05; done
backend="http://127.0.0.1:$(cat "$work/proxy.port")"

# Prints "ok" once the round's store and the server agree, or what is wrong.
check() {
  python3 - "$1" "$work/server.db" <<'PY'
import glob, json, sqlite3, sys
data, db = sys.argv[1], sys.argv[2]
try:
    entries = json.load(open(f"{data}/prefs.json"))["entries"]
    # The session of the server the game was given; named after its address.
    uid = json.load(open(sorted(glob.glob(f"{data}/backend-session*.json"))[0]))["uid"]
except (OSError, ValueError, KeyError, IndexError) as error:
    print(f"no store or account yet ({error})")
    sys.exit()
claimed = "kr_lastlogin_ticks" in entries
pending = entries.get("kr_pending_earns", {}).get("string", "")
local = entries.get("kr_tokens", {}).get("int", 0)
with sqlite3.connect(db) as server:
    credited, earns = server.execute(
        "SELECT COALESCE(SUM(credited), 0), COUNT(*) FROM earns WHERE uid = ? AND reason = 'daily_login'", (uid,)).fetchone()
    balance = server.execute("SELECT balance FROM accounts WHERE uid = ?", (uid,)).fetchone()[0]
expected = 50 if claimed else 0
if pending:
    print(f"still queued: {pending!r}")
elif credited != expected:
    print(f"claimed={claimed} but the server credited {credited} in {earns} earns")
elif local != balance:
    print(f"local balance {local}, server balance {balance}")
else:
    print("ok")
PY
}

for round in $(seq 1 "$rounds"); do
  data="$work/round-$round"
  "$game" --headless --data-dir "$data" --backend "$backend" --scene Play --seed "$round" >"$data.first.log" 2>&1 &
  pid=$!
  sleep "$((RANDOM % 3)).$((RANDOM % 10))$((RANDOM % 10))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  "$game" --headless --data-dir "$data" --backend "$backend" >"$data.next.log" 2>&1 &
  pid=$!
  verdict="the next start did not settle"
  for _ in $(seq 100); do
    verdict=$(check "$data")
    [ "$verdict" = ok ] && break
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$verdict" != ok ]; then
    echo "ledger-kill-loop: round $round: $verdict" >&2
    exit 1
  fi
done
echo "ledger-kill-loop: $rounds kills with held replies, every claimed earn on the server once"
