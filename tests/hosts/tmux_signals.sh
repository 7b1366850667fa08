#!/bin/bash
# The terminal host puts the terminal back on every signal that ends the process, not only on the
# orderly ones: SKMENU in a tmux pane, then one signal; afterwards the pane must be on its normal
# screen with the cursor shown, and the line discipline as it was.
#
#   tests/hosts/tmux_signals.sh path/to/skykit
set -u
# shellcheck source-path=SCRIPTDIR source=tmux_common.sh
source "$(dirname "$0")/tmux_common.sh" "$@"
make_drive SKMENU SKRUNWAY SKFIND SKLOGBK SKSCHOOL SKSETUP SKLINK

for sig in PIPE USR1 USR2 SEGV; do
  case_name=sig$sig pane=sig$sig
  cmd="stty -g >'$work/before-$case_name'; env -u COLORTERM TERM=$term LANG=C.UTF-8 SKYKIT_GRAPHICS=blocks"
  cmd+=" '$skykit' run SKMENU --host terminal --drive 'C=$drive' --cwd 'C:\\SKY';"
  cmd+=" echo SKYKIT-EXIT=\$?; stty -g >'$work/after-$case_name'; echo STTY-DONE; exec sleep 600"
  new_pane "$case_name" 80 25 "$cmd"
  wait_for "S K Y K I T" || continue
  pid=$(skykit_pid SKMENU)
  [[ -n $pid ]] || { fail "no skykit process"; continue; }
  kill -"$sig" "$pid"
  wait_for "STTY-DONE" || continue
  [[ $(pane_flag alternate_on) == 0 ]] || fail "still on the alternate screen"
  [[ $(pane_flag cursor_flag) == 1 ]] || fail "cursor left hidden"
  [[ $(pane_flag mouse_any_flag) == 0 ]] || fail "mouse reporting left on"
  cmp -s "$work/before-$case_name" "$work/after-$case_name" || fail "terminal modes not restored"
done

finish "the terminal came back after SIGPIPE, SIGUSR1, SIGUSR2 and SIGSEGV"
