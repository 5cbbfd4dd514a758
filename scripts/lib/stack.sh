# The local stack, sourced by scripts/run and scripts/play: the test backend, a battle server
# that reports to it and confirms every join with a join secret, and the remote bot service that
# signs its bots' joins with the same secret. Each process runs in its own folder under $work,
# writes its output to out.log there and is ended by its pid when the script exits.
#
# The caller sets root (the repository) and build (the build tree), then calls stack_init.

# Makes $work, the secrets and the bots' deck, and ends every started process on exit.
stack_init() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/qel-${1:-run}.XXXXXX")
  pids=()
  trap stack_cleanup EXIT
  # A deck the backend hands its bots: the first ten cards that can be played.
  deck=$(python3 - "$root/data/game_data/cards_main/cards.asset.json" <<'PY'
import json, sys
cards = json.load(open(sys.argv[1]))
ids = [c["uniqueKind"] for c in cards
       if c.get("$type") == "CardDescription" and c.get("manaCost", 0) != 0 and c.get("obtainableInGame")]
print(",".join(ids[:10]))
PY
)
  key=$(random_hex)
  admin=$(random_hex)
  # The battle server confirms every join with this secret; the bot service signs its bots' joins.
  join=$(random_hex)
}

stack_cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

# Runs the command as one of the stack's processes and returns its exit status: a script stopped
# meanwhile ends it with the rest (a command in the foreground would outlive the script).
run_stack_process() {
  "$@" &
  pids+=($!)
  local status=0
  wait $! || status=$?
  return $status
}

random_hex() {
  head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n'
}

# A port of 127.0.0.1 that was free a moment ago (for the addresses two processes must know of
# each other before either starts).
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The first line of $1 that matches the regular expression $2, its first group; waits up to 30 s.
wait_for() {
  local file=$1 pattern=$2 found=""
  for _ in $(seq 300); do
    found=$(sed -nE "s|.*${pattern}.*|\\1|p" "$file" 2>/dev/null | head -n 1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "${0##*/}: no line matching '$pattern' in $file:" >&2
  cat "$file" >&2
  return 1
}

# The test backend with the given extra arguments; sets backend_port and backend (its address).
start_backend() {
  mkdir -p "$work/backend"
  # The secrets go through the environment, never the command line (which every user can list).
  SECURE_WEB_TOKEN="$admin" QEL_CALLBACK_SECRET="$key" QEL_JOIN_SECRET="$join" \
    "$build/tools/test-backend/test-backend" --port 0 --bot-deck "$deck" \
    --request-log "$work/backend/requests.jsonl" "$@" >"$work/backend/out.log" 2>&1 &
  pids+=($!)
  backend_port=$(wait_for "$work/backend/out.log" '^listening 127\.0\.0\.1:([0-9]+)$')
  backend="http://127.0.0.1:$backend_port"
}

# Every player of the backend, those to come included, gets one deck of the bots' ten cards and
# those cards, so a new player can play at once.
give_players_a_deck() {
  local decks items
  decks=$(python3 -c 'import json, sys; print(json.dumps([{"deck_id": 1, "name": "Starter", "cards": sys.argv[1].split(",")}]))' "$deck")
  items=$(python3 -c 'import json, sys; print(json.dumps([{"k": c, "c": 1, "acquired_timestamp": 0} for c in sys.argv[1].split(",")]))' "$deck")
  curl -fsS -o /dev/null -G "$backend/_test/decks" --data-urlencode "decks=$decks"
  curl -fsS -o /dev/null -G "$backend/_test/inventory" --data-urlencode "items=$items"
}

# A battle server on port $1 (default 0: any free one) reporting to the backend; sets battle_port.
start_battle_server() {
  mkdir -p "$work/battle"
  ln -s "$build/Bundles" "$work/battle/Bundles"
  cat >"$work/battle/config.json" <<JSON
{"port":${1:-0},"adminPort":0,"listenAddress":"127.0.0.1","printMatches":1}
JSON
  (cd "$work/battle" && QEL_CALLBACK_URL="$backend/entry.php" QEL_CALLBACK_SECRET="$key" SECURE_WEB_TOKEN="$admin" \
     QEL_JOIN_SECRET="$join" \
     exec "$build/apps/battle-server") >"$work/battle/out.log" 2>&1 &
  pids+=($!)
  battle_port=$(wait_for "$work/battle/out.log" 'Server is listening on 127\.0\.0\.1:([0-9]+)')
}

# The bot service on port $1 (default 0: any free one), trusting the battle server, its bots
# waiting $2 times as long as a person would (default 0: not at all); sets bots_port.
start_bot_service() {
  mkdir -p "$work/bots"
  ln -s "$build/Bundles" "$work/bots/Bundles"
  (cd "$work/bots" && QEL_BOT_INFO_URL="$backend/entry.php" QEL_BOT_PORT="${1:-0}" QEL_LISTEN_ADDRESS=127.0.0.1 \
     QEL_BOT_ACCEPTED_SERVERS="127.0.0.1:$battle_port" QEL_BOT_LOCAL_SERVER="127.0.0.1:$battle_port" \
     QEL_BOT_PACING="${2:-0}" SECURE_WEB_TOKEN="$admin" QEL_JOIN_SECRET="$join" exec "$build/apps/bot-service") \
     >"$work/bots/out.log" 2>&1 &
  pids+=($!)
  bots_port=$(wait_for "$work/bots/out.log" 'Http server: starting at http://127\.0\.0\.1:([0-9]+)/')
}

# Follows the battle server's match lines ("#<match number> <line>") to the first result, for up
# to $1 seconds, printing them when $2 is "print"; sets moves (the moves made) and result (the
# result line). Returns 1, with the servers' last lines, when no match ends in time.
follow_match() {
  local limit=$1 show=${2:-} line text
  moves=0
  result=""
  local deadline=$((SECONDS + limit))
  exec 3< <(tail -n +1 -f "$work/battle/out.log")
  while [ $SECONDS -lt $deadline ]; do
    IFS= read -r -t 5 line <&3 || continue
    case "$line" in
      \#[0-9]*" "*) text=${line#* } ;;
      *) continue ;;
    esac
    [ "$show" = print ] && echo "$text"
    case "$text" in
      "  "* | "P1 is "* | "the match ends") ;;
      "result: "*) result=$text; break ;;
      *) moves=$((moves + 1)) ;;
    esac
  done
  exec 3<&-
  if [ -z "$result" ]; then
    echo "${0##*/}: the match did not end within $limit s" >&2
    tail -n 30 "$work/battle/out.log" "$work/bots/out.log" >&2
    return 1
  fi
}

# The result line of the match $1 from the backend's request log, once its end report arrived
# (up to 10 s): match=<token> winner=<id> reason=<reason> moves=<$2> reports=<methods received>.
# Returns 1 when the match was not played out: no end report came, or it came as "match.fail".
result_line() {
  for _ in $(seq 100); do
    grep -q '"method":"match\.\(end\|fail\)"' "$work/backend/requests.jsonl" 2>/dev/null && break
    sleep 0.1
  done
  python3 - "$work/backend/requests.jsonl" "$1" "$2" <<'PY'
import json, sys
log, token, moves = sys.argv[1], sys.argv[2], sys.argv[3]
requests = [json.loads(line) for line in open(log) if line.strip()]
methods = [r["method"] for r in requests if r["path"] == "/entry.php"]
winner, reason = "", ""
ended = ""
for r in requests:
    if r["method"] in ("match.end", "match.fail"):
        ended = r["method"]
        args = dict(r["args"])
        winner, reason = args.get("winner", ""), args.get("reason", args.get("error", ""))
print(f"match={token} winner={winner or 'none'} reason={reason or 'none'} moves={moves} reports={','.join(methods)}")
sys.exit(0 if ended == "match.end" else 1)
PY
}
