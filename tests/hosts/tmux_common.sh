# Shared set-up of the tmux tests, sourced by each with "$(dirname "$0")/tmux_common.sh" and the
# script's arguments: the skykit path made absolute, a skip (77) without tmux, the terminal type, a
# temporary work folder and a private tmux server removed on exit, and helpers for the pane.
#
# The pane the helpers look at is "$pane"; `fail` names "$case_name" when the script sets one.
# shellcheck shell=bash

suite=$(basename "$0" .sh)
skykit=${1:?usage: $suite.sh path/to/skykit}
skykit=$(cd "$(dirname "$skykit")" && pwd)/$(basename "$skykit")
command -v tmux >/dev/null || { echo "$suite: tmux is not installed"; exit 77; }

term=tmux-256color
infocmp "$term" >/dev/null 2>&1 || term=screen-256color

work=$(mktemp -d)
socket="skykit-$suite-$$"
failures=0
pane=
case_name=
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

tm() { tmux -L "$socket" "$@"; }

fail() {
  echo "FAIL${case_name:+ [$case_name]}: $*"
  failures=$((failures + 1))
}

# make_drive PROGRAM...: a small installation in "$drive", the settings file and empty program files.
drive="$work/C"
make_drive() {
  mkdir -p "$drive/SKY/ADV" "$drive/SKY/AIRPORT" "$drive/SKY/AIRCRAFT" "$drive/FS4"
  printf '"C:\\SKY\\","C:\\SKY\\ADV\\","C:\\FS4\\","C:\\SKY\\AIRPORT\\","C:\\SKY\\AIRCRAFT\\","Baron VonFlightSim",15,1,"4"\r\n"EGA","EPS","LPT1:"\r\n' \
    >"$drive/SKY/PARM.OVL"
  local p
  for p in "$@"; do : >"$drive/SKY/$p.EXE"; done
}

# new_pane NAME COLS ROWS COMMAND: a session of that size running COMMAND, without a status line.
# The first one starts the server, with no user configuration.
new_pane() {
  local name=$1 cols=$2 rows=$3 cmd=$4
  if tm has-session 2>/dev/null; then
    tm new-session -d -s "$name" -x "$cols" -y "$rows" "$cmd"
  else
    tm -f /dev/null new-session -d -s "$name" -x "$cols" -y "$rows" "$cmd"
  fi
  tm set-option -t "$name" status off >/dev/null
}

pane_text() { tm capture-pane -t "$pane" -p 2>/dev/null; }
shows() { pane_text | grep -qF -- "$1"; }
pane_flag() { tm display -p -t "$pane" "#{$1}"; }

# The skykit process running PROGRAM in the pane (empty when there is none).
skykit_pid() { pgrep -P "$(tm display -p -t "$pane" '#{pane_pid}')" -f "run $1" | head -1; }

# Nothing here sleeps for a fixed time: each step waits for what it needs on the screen, polling the
# pane often, with a generous limit for a loaded machine.
poll_interval=0.02
poll_limit=30  # seconds

# Waits until the pane shows `text`.
wait_for() {
  local text=$1
  local deadline=$((SECONDS + poll_limit))
  while ((SECONDS < deadline)); do
    shows "$text" && return 0
    sleep "$poll_interval"
  done
  fail "never showed \"$text\""
  tm capture-pane -t "$pane" -p | sed 's/^/    | /'
  return 1
}

# Waits until the pane no longer shows `text`.
wait_gone() {
  local text=$1
  local deadline=$((SECONDS + poll_limit))
  while ((SECONDS < deadline)); do
    shows "$text" || return 0
    sleep "$poll_interval"
  done
  fail "\"$text\" stayed"
  return 1
}

# Ends the script: the count of failures and exit status 1, or `passed` and status 0.
finish() {
  local passed=$1
  if ((failures > 0)); then
    echo "$suite: $failures failure(s)"
    exit 1
  fi
  echo "$suite: $passed"
}
