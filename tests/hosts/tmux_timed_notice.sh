#!/bin/bash
# The terminal host shows a timed notice while it stands: SKLOGBK's Help with no help file shows
# "Couldn't find ..." for two seconds, and the pane must show it during those two seconds, not only
# (or never) after them.
#
#   tests/hosts/tmux_timed_notice.sh path/to/skykit
set -u

skykit=${1:?usage: tmux_timed_notice.sh path/to/skykit}
skykit=$(cd "$(dirname "$skykit")" && pwd)/$(basename "$skykit")
command -v tmux >/dev/null || { echo "tmux_timed_notice: tmux is not installed"; exit 77; }
term=tmux-256color
infocmp "$term" >/dev/null 2>&1 || term=screen-256color

work=$(mktemp -d)
socket="skykit-notice-$$"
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

cmd="env -u COLORTERM TERM=$term LANG=C.UTF-8 SKYKIT_GRAPHICS=blocks '$skykit' run SKLOGBK --host terminal"
cmd+=" --drive 'C=$drive' --cwd 'C:\\SKY'; echo SKYKIT-EXIT=\$?; exec sleep 600"
tm -f /dev/null new-session -d -s notice -x 80 -y 25 "$cmd"
tm set-option -t notice status off >/dev/null

shows() { tm capture-pane -t notice -p 2>/dev/null | grep -qF -- "$1"; }
wait_for() {
  for _ in $(seq 100); do
    shows "$1" && return 0
    sleep 0.1
  done
  echo "FAIL: never showed \"$1\""
  tm capture-pane -t notice -p | sed 's/^/    | /'
  exit 1
}

wait_for "Create now?"
tm send-keys -t notice y
wait_for "Calendar"
# The light bar starts on Edit: two to the right is Help.
tm send-keys -t notice Right Right Enter
start=$(date +%s%N)
seen_ms=
while (( ($(date +%s%N) - start) / 1000000 < 1900 )); do
  if shows "Couldn't find"; then
    seen_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    break
  fi
  sleep 0.02
done
if [[ -z $seen_ms ]]; then
  echo "FAIL: the two-second notice was not on the screen during its two seconds"
  tm capture-pane -t notice -p | sed 's/^/    | /'
  exit 1
fi
# Still there a second later: shown for its whole time, not flashed.
sleep 1
if ! shows "Couldn't find" && (( ($(date +%s%N) - start) / 1000000 < 1900 )); then
  echo "FAIL: the notice went before its two seconds were up"
  exit 1
fi
echo "tmux_timed_notice: the notice showed ${seen_ms} ms after the key"
