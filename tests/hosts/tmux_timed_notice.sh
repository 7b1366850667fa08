#!/bin/bash
# The terminal host shows a timed notice while it stands: SKLOGBK's Help with no help file shows
# "Couldn't find ..." for two seconds, and the pane must show it during those two seconds, not only
# (or never) after them.
#
#   tests/hosts/tmux_timed_notice.sh path/to/skykit
set -u

# shellcheck source-path=SCRIPTDIR source=tmux_common.sh
source "$(dirname "$0")/tmux_common.sh" "$@"
pane=notice
# The settings file alone: SKLOGBK runs without program files beside it.
# shellcheck disable=SC2119
make_drive

cmd="env -u COLORTERM TERM=$term LANG=C.UTF-8 SKYKIT_GRAPHICS=blocks '$skykit' run SKLOGBK --host terminal"
cmd+=" --drive 'C=$drive' --cwd 'C:\\SKY'; echo SKYKIT-EXIT=\$?; exec sleep 600"
new_pane notice 80 25 "$cmd"

wait_for "Create now?" || exit 1
tm send-keys -t notice y
wait_for "Calendar" || exit 1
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
