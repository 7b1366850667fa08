#!/bin/bash
# The terminal host's own keys and what it says of them, in a tmux pane: without a sound device one
# line on the bottom row says so for a few seconds, naming --wav; the pane title is the
# host-key hint (never the graphics probe, which tmux would show in its status bar), Ctrl-] lists the
# host keys on the bottom row, another key puts the list away, and Ctrl-] Q ends the session from a
# program's screen with the terminal put back.
#
#   tests/hosts/tmux_host_keys.sh path/to/skykit
set -u
# shellcheck source-path=SCRIPTDIR source=tmux_common.sh
source "$(dirname "$0")/tmux_common.sh" "$@"
pane=keys
make_drive SKMENU SKRUNWAY SKFIND SKLOGBK SKSCHOOL SKSETUP SKLINK

# SKLOGBK's first screen, a Y-N prompt: Q is not one of its answers, so only the host can end it.
# No sound device (SDL's dummy driver counts as none): one line says so on the bottom row.
cmd="stty -g >'$work/before'; env -u COLORTERM TERM=$term LANG=C.UTF-8 SDL_AUDIODRIVER=dummy"
cmd+=" '$skykit' run SKLOGBK --host terminal"
cmd+=" --drive 'C=$drive' --cwd 'C:\\SKY'; echo SKYKIT-EXIT=\$?; stty -g >'$work/after'; echo STTY-DONE; exec sleep 600"
new_pane keys 80 25 "$cmd"
wait_for "Create now?" || exit 1
wait_for "No sound device could be opened" && {
  [[ $(pane_text | tail -1) == *"--wav FILE"* ]] || fail "the no-sound line does not name --wav on the bottom row"
}
wait_gone "No sound device"

title=$(tm display -p -t keys '#{pane_title}')
[[ $title == *"Ctrl-] host keys"* ]] || fail "pane title is \"$title\", not the host-key hint"
[[ $title != *"Gi="* ]] || fail "the graphics probe shows in the pane title: \"$title\""

tm send-keys -t keys C-]
wait_for "Host keys: Q quit" && {
  [[ $(pane_text | tail -1) == *"Host keys: Q quit"* ]] || fail "the host keys are not on the bottom row"
}
tm send-keys -t keys Escape
wait_gone "Host keys:"
shows "Create now?" || fail "the program's screen did not come back after the list"

tm send-keys -t keys C-]
wait_for "Host keys:"
tm send-keys -t keys q
wait_for "STTY-DONE" || exit 1
shows "SKYKIT-EXIT=0" || fail "Ctrl-] Q did not end the session with status 0"
[[ $(pane_flag alternate_on) == 0 ]] || fail "still on the alternate screen"
cmp -s "$work/before" "$work/after" || fail "terminal modes not restored"

finish "hint in the title, list on Ctrl-], Ctrl-] Q ends the session"
