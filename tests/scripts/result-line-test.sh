#!/usr/bin/env bash
# The local stack's result line against request logs of a played, a failed and an unreported
# match: it prints the line every time, and returns success only for a match played out.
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
[ $failures = 0 ] && echo "result line: all cases pass"
