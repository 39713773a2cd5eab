# Sourced by the tests that run on a private X server (Xvfb): a work folder, the processes to
# end on exit, failure with the logs, polling, and the server itself.
# Set `needed_tools` before sourcing; after `start_xvfb`, DISPLAY names the server.

for tool in Xvfb xdotool ${needed_tools:-}; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  }
done

work=$(mktemp -d)
tracked_pids=()

# Ends one of our own background processes by its id: politely, then for certain.
stop() {
  kill "$1" 2>/dev/null || return 0
  timeout 5 tail --pid="$1" -f /dev/null || kill -9 "$1" 2>/dev/null || true
}
# Ends the tracked processes, last started first, and removes the work folder.
cleanup() {
  local i
  for ((i = ${#tracked_pids[@]} - 1; i >= 0; i--)); do stop "${tracked_pids[i]}"; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  for log in "$work"/*.log; do [ -f "$log" ] && { echo "--- $log"; cat "$log"; }; done
  exit 1
}

# Waits up to $2 tenths of a second for the command $1 to succeed.
wait_for() {
  local tries=$2
  until eval "$1"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# Waits for process $1 to end (at most $2 seconds) and sets `status` to its exit status.
wait_for_exit() {
  timeout "$2" tail --pid="$1" -f /dev/null || return 1
  status=0
  wait "$1" || status=$?
}

# Xvfb chooses a free display number itself and writes it to descriptor 3 once it is ready.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  tracked_pids+=($!)
  wait_for '[ -s "$work/display" ]' 100 || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
}
