#!/usr/bin/env bash
# The local stack's shell library: its result line against request logs of a played, a failed
# and an unreported match (the line every time, success only for a match played out), and a
# script of the stack stopped by a signal, which must end what it started and remove its folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/lib/stack.sh
. "$root/scripts/lib/stack.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/qel-result-line.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/backend"

start='{"http":"POST","path":"/entry.php","method":"match.start","args":[["match_token","m1"]],"userAgent":""}'
ended='{"http":"POST","path":"/entry.php","method":"match.end","args":[["match_token","m1"],["winner","p1"],["reason","Destroyed"]],"userAgent":""}'
failed='{"http":"POST","path":"/entry.php","method":"match.fail","args":[["match_token","m1"],["error","srverror"]],"userAgent":""}'

failures=0
# name | request log lines | expected status | expected start of the line
while IFS='|' read -r name lines want prefix; do
  printf '%b' "$lines" >"$work/backend/requests.jsonl"
  set +e
  got=$(result_line m1 7)
  status=$?
  set -e
  if [ "$status" != "$want" ] || [[ "$got" != "$prefix"* ]]; then
    echo "FAIL $name: status $status (want $want), line '$got' (want '$prefix...')" >&2
    failures=$((failures + 1))
  fi
done <<TABLE
played|$start\n$ended\n|0|match=m1 winner=p1 reason=Destroyed moves=7 reports=match.start,match.end
failed|$start\n$failed\n|1|match=m1 winner=none reason=srverror moves=7 reports=match.start,match.fail
unreported|$start\n|1|match=m1 winner=none reason=none moves=7 reports=match.start
TABLE

# A stand-in for scripts/play: the stack's process in the foreground, as the headless client is.
cat >"$work/stopped.sh" <<'SH'
set -euo pipefail
root=$1
. "$root/scripts/lib/stack.sh"
stack_init stopped
echo "$work" >"$2.work"
run_stack_process bash -c 'echo $$ >"$0.tmp" && mv "$0.tmp" "$0" && exec sleep 300' "$2"
SH
# (An interrupt cannot be tried here: a shell started in the background ignores it for good.)
for signal in TERM HUP; do
  rm -f "$work/started" "$work/started.work"
  bash "$work/stopped.sh" "$root" "$work/started" &
  script=$!
  for _ in $(seq 100); do [ -e "$work/started" ] && break; sleep 0.1; done
  if ! read -r child <"$work/started" || ! read -r folder <"$work/started.work"; then
    echo "FAIL $signal: the script did not start" >&2
    failures=$((failures + 1))
    continue
  fi
  kill "-$signal" "$script"
  wait "$script" 2>/dev/null || true
  sleep 0.2
  if kill -0 "$child" 2>/dev/null; then
    echo "FAIL $signal: process $child outlived the stopped script" >&2
    kill "$child"
    failures=$((failures + 1))
  fi
  if [ -d "$folder" ]; then
    echo "FAIL $signal: $folder was left behind" >&2
    rm -rf "$folder"
    failures=$((failures + 1))
  fi
done
[ $failures = 0 ] && echo "stack: all cases pass"
