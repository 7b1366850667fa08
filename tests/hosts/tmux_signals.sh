#!/bin/bash
# The terminal host puts the terminal back on every signal that ends the process, not only on the
# orderly ones: SKMENU in a tmux pane, then one signal; afterwards the pane must be on its normal
# screen with the cursor shown, and the line discipline as it was.
#
#   tests/hosts/tmux_signals.sh path/to/skykit
set -u
skykit=${1:?usage: tmux_signals.sh path/to/skykit}
skykit=$(cd "$(dirname "$skykit")" && pwd)/$(basename "$skykit")
command -v tmux >/dev/null || { echo "tmux_signals: tmux is not installed"; exit 77; }
term=tmux-256color
infocmp "$term" >/dev/null 2>&1 || term=screen-256color

work=$(mktemp -d)
socket="skykit-signals-$$"
failures=0
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
tm() { tmux -L "$socket" "$@"; }

drive="$work/C"
mkdir -p "$drive/SKY/ADV" "$drive/SKY/AIRPORT" "$drive/SKY/AIRCRAFT" "$drive/FS4"
printf '"C:\\SKY\\","C:\\SKY\\ADV\\","C:\\FS4\\","C:\\SKY\\AIRPORT\\","C:\\SKY\\AIRCRAFT\\","Baron VonFlightSim",15,1,"4"\r\n"EGA","EPS","LPT1:"\r\n' \
  >"$drive/SKY/PARM.OVL"
for p in SKMENU SKRUNWAY SKFIND SKLOGBK SKSCHOOL SKSETUP SKLINK; do : >"$drive/SKY/$p.EXE"; done

fail() {
  echo "FAIL [$name]: $*"
  failures=$((failures + 1))
}
wait_for() {
  for _ in $(seq 100); do
    tm capture-pane -t "$name" -p 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "never showed \"$1\""
  return 1
}
flag() { tm display -p -t "$name" "#{$1}"; }

for sig in PIPE USR1 USR2 SEGV; do
  name=sig$sig
  cmd="stty -g >'$work/before-$name'; env -u COLORTERM TERM=$term LANG=C.UTF-8 SKYKIT_GRAPHICS=blocks"
  cmd+=" '$skykit' run SKMENU --host terminal --drive 'C=$drive' --cwd 'C:\\SKY';"
  cmd+=" echo SKYKIT-EXIT=\$?; stty -g >'$work/after-$name'; echo STTY-DONE; exec sleep 600"
  if tm has-session 2>/dev/null; then
    tm new-session -d -s "$name" -x 80 -y 25 "$cmd"
  else
    tm -f /dev/null new-session -d -s "$name" -x 80 -y 25 "$cmd"
  fi
  tm set-option -t "$name" status off >/dev/null
  wait_for "S K Y K I T" || continue
  pid=$(pgrep -P "$(tm display -p -t "$name" '#{pane_pid}')" -f "run SKMENU" | head -1)
  [[ -n $pid ]] || { fail "no skykit process"; continue; }
  kill -"$sig" "$pid"
  wait_for "STTY-DONE" || continue
  [[ $(flag alternate_on) == 0 ]] || fail "still on the alternate screen"
  [[ $(flag cursor_flag) == 1 ]] || fail "cursor left hidden"
  [[ $(flag mouse_any_flag) == 0 ]] || fail "mouse reporting left on"
  cmp -s "$work/before-$name" "$work/after-$name" || fail "terminal modes not restored"
done

if ((failures > 0)); then
  echo "tmux_signals: $failures failure(s)"
  exit 1
fi
echo "tmux_signals: the terminal came back after SIGPIPE, SIGUSR1, SIGUSR2 and SIGSEGV"
