#!/usr/bin/env bash
# The loopback game server in the background, for the test fixture and scripts/play.
#   game-server.sh start MONO SERVER PORTS_FILE LOG [OPTION...]: starts it, waits for its ports
#     file (the settings' override lines), prints its listening line
#   game-server.sh stop PORTS_FILE: prints the server's stats line and sends it "quit" on its
#     control port
#   game-server.sh send PORTS_FILE LINE: sends one command line to its control port and prints
#     the answer; fails unless it is "ok..."
set -euo pipefail

control_port() {
  sed -n 's/^TARNE_GAME_NET_CONTROL=127\.0\.0\.1:\([0-9]*\)$/\1/p' "$1"
}

case "${1:-}" in
  start)
    mono=$2 server=$3 ports=$4 log=$5
    shift 5
    rm -f "$ports"
    mkdir -p "$(dirname "$ports")" "$(dirname "$log")"
    # Detached from the caller's output, so that the caller does not wait for it.
    nohup "$mono" --debug "$server" --ports-file "$ports" "$@" >"$log" 2>&1 </dev/null &
    echo $! >"$ports.pid"
    for _ in $(seq 1 200); do
      if [ -s "$ports" ]; then
        grep -m1 '^Game server listening: ' "$log"
        exit 0
      fi
      if ! kill -0 "$(cat "$ports.pid")" 2>/dev/null; then
        cat "$log"
        echo "game server: did not start"
        exit 1
      fi
      sleep 0.1
    done
    echo "game server: no ports file after 20 s"
    exit 1
    ;;
  send)
    ports=$2 line=$3
    port=$(control_port "$ports")
    if [ -z "$port" ]; then
      echo "game server: no control port in $ports"
      exit 1
    fi
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    echo "$line" >&3
    read -r answer <&3 || true
    exec 3>&-
    echo "$answer"
    [ "${answer#ok}" != "$answer" ]
    ;;
  stop)
    ports=$2
    port=$(control_port "$ports")
    if [ -z "$port" ]; then
      echo "game server: no control port in $ports"
      exit 1
    fi
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    echo stats >&3
    read -r stats <&3 || true
    echo "$stats"
    echo quit >&3
    read -r answer <&3 || true
    exec 3>&-
    echo "quit: $answer"
    pid=$(cat "$ports.pid" 2>/dev/null || true)
    for _ in $(seq 1 100); do
      [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    rm -f "$ports.pid"
    [ "$answer" = ok ]
    ;;
  *)
    echo "usage: game-server.sh start MONO SERVER PORTS_FILE LOG [OPTION...] | stop PORTS_FILE" >&2
    exit 2
    ;;
esac
