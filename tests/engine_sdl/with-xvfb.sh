#!/usr/bin/env bash
# Runs a command on a private Xvfb server. The server picks a free display itself and names it
# only once it accepts connections, so the command never races the server's start. On a loaded
# machine a fresh server has still been seen to refuse its first client ("x11 not available");
# the command then runs once more on a new server, and says so.
set -euo pipefail

server=""
ready=""
output=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -f "$ready" "$output"
  server=""
}
trap cleanup EXIT

# Starts a server; sets $display, or fails.
start_server() {
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready" 2>/dev/null &
  server=$!
  for _ in $(seq 1 400); do
    grep -q '^[0-9]*$' "$ready" && [ -s "$ready" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  display=$(head -n 1 "$ready")
  if [ -z "$display" ]; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  # The display's socket is there before a client is let in.
  for _ in $(seq 1 200); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
  done
}

output=$(mktemp)
for attempt in 1 2; do
  start_server
  status=0
  DISPLAY=":$display" "$@" >"$output" 2>&1 || status=$?
  cat "$output"
  if [ "$status" -eq 0 ] || [ "$attempt" -eq 2 ] || ! grep -q "x11 not available" "$output"; then
    break
  fi
  echo "with-xvfb: the server on :$display refused the test's first connection; running it once more on a new server" >&2
  cleanup
  output=$(mktemp)
done
exit "$status"
