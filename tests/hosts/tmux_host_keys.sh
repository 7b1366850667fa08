#!/bin/bash
# The terminal host's own keys and what it says of them, in a tmux pane: without a sound device one
# line on the bottom row says so for a few seconds, naming --wav; the pane title is the
# host-key hint (never the graphics probe, which tmux would show in its status bar), Ctrl-] lists the
# host keys on the bottom row, another key puts the list away, and Ctrl-] Q ends the session from a
# program's screen with the terminal put back.
#
#   tests/hosts/tmux_host_keys.sh path/to/skykit
set -u
skykit=${1:?usage: tmux_host_keys.sh path/to/skykit}
skykit=$(cd "$(dirname "$skykit")" && pwd)/$(basename "$skykit")
command -v tmux >/dev/null || { echo "tmux_host_keys: tmux is not installed"; exit 77; }
term=tmux-256color
infocmp "$term" >/dev/null 2>&1 || term=screen-256color

work=$(mktemp -d)
socket="skykit-hostkeys-$$"
failures=0
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
tm() { tmux -L "$socket" "$@"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
screen() { tm capture-pane -t keys -p 2>/dev/null; }
wait_for() {
  for _ in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "never showed \"$1\""
  screen | sed 's/^/    | /'
  return 1
}
wait_gone() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "\"$1\" stayed"
  return 1
}

drive="$work/C"
mkdir -p "$drive/SKY/ADV" "$drive/SKY/AIRPORT" "$drive/SKY/AIRCRAFT" "$drive/FS4"
printf '"C:\\SKY\\","C:\\SKY\\ADV\\","C:\\FS4\\","C:\\SKY\\AIRPORT\\","C:\\SKY\\AIRCRAFT\\","Baron VonFlightSim",15,1,"4"\r\n"EGA","EPS","LPT1:"\r\n' \
  >"$drive/SKY/PARM.OVL"
for p in SKMENU SKRUNWAY SKFIND SKLOGBK SKSCHOOL SKSETUP SKLINK; do : >"$drive/SKY/$p.EXE"; done

# SKLOGBK's first screen, a Y-N prompt: Q is not one of its answers, so only the host can end it.
# No sound device (SDL's dummy driver counts as none): one line says so on the bottom row.
cmd="stty -g >'$work/before'; env -u COLORTERM TERM=$term LANG=C.UTF-8 SDL_AUDIODRIVER=dummy"
cmd+=" '$skykit' run SKLOGBK --host terminal"
cmd+=" --drive 'C=$drive' --cwd 'C:\\SKY'; echo SKYKIT-EXIT=\$?; stty -g >'$work/after'; echo STTY-DONE; exec sleep 600"
tm -f /dev/null new-session -d -s keys -x 80 -y 25 "$cmd"
tm set-option -t keys status off >/dev/null
wait_for "Create now?" || exit 1
wait_for "No sound device could be opened" && {
  [[ $(screen | tail -1) == *"--wav FILE"* ]] || fail "the no-sound line does not name --wav on the bottom row"
}
wait_gone "No sound device"

title=$(tm display -p -t keys '#{pane_title}')
[[ $title == *"Ctrl-] host keys"* ]] || fail "pane title is \"$title\", not the host-key hint"
[[ $title != *"Gi="* ]] || fail "the graphics probe shows in the pane title: \"$title\""

tm send-keys -t keys C-]
wait_for "Host keys: Q quit" && {
  [[ $(screen | tail -1) == *"Host keys: Q quit"* ]] || fail "the host keys are not on the bottom row"
}
tm send-keys -t keys Escape
wait_gone "Host keys:"
screen | grep -qF "Create now?" || fail "the program's screen did not come back after the list"

tm send-keys -t keys C-]
wait_for "Host keys:"
tm send-keys -t keys q
wait_for "STTY-DONE" || exit 1
screen | grep -q "SKYKIT-EXIT=0" || fail "Ctrl-] Q did not end the session with status 0"
[[ $(tm display -p -t keys '#{alternate_on}') == 0 ]] || fail "still on the alternate screen"
cmp -s "$work/before" "$work/after" || fail "terminal modes not restored"

if ((failures > 0)); then
  echo "tmux_host_keys: $failures failure(s)"
  exit 1
fi
echo "tmux_host_keys: hint in the title, list on Ctrl-], Ctrl-] Q ends the session"
