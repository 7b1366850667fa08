#!/bin/bash
# End-to-end test of the terminal host: SKMENU in real terminals (tmux panes of 80 x 25 and 100 x 30).
# Checks the menu's texts and colours, that the page is centred, that it reacts to keys, and that the
# terminal is usable again after the program ends, normally and by SIGTERM or SIGHUP.
#
#   tests/hosts/tmux_e2e.sh path/to/skykit
set -u

# shellcheck source-path=SCRIPTDIR source=tmux_common.sh
source "$(dirname "$0")/tmux_common.sh" "$@"

# The settings file and the program files SKMENU starts.
make_drive SKMENU SKRUNWAY SKFIND SKLOGBK SKSCHOOL SKSETUP SKLINK SKAIRDB SKPLAN

# The pane's text and colours, to see a key's effect that changes only a highlight.
pane_image() { tm capture-pane -t "$case_name" -p -e 2>/dev/null; }

# Waits until the pane (text and colours) is no longer `before`.
wait_for_change() {
  local before=$1 what=$2
  local deadline=$((SECONDS + poll_limit))
  while ((SECONDS < deadline)); do
    [[ $(pane_image) != "$before" ]] && return 0
    sleep "$poll_interval"
  done
  fail "$what changed nothing on the screen"
  return 1
}

# Waits until the pane's text is `text` again.
wait_for_text() {
  local text=$1 what=$2
  local deadline=$((SECONDS + poll_limit))
  while ((SECONDS < deadline)); do
    [[ $(tm capture-pane -t "$case_name" -p 2>/dev/null) == "$text" ]] && return 0
    sleep "$poll_interval"
  done
  fail "$what did not bring the screen back"
  return 1
}

# Quit, DOS from the main menu: Right highlights Quit, Enter opens its pull-down, Enter ends the run.
quit_to_dos() {
  local before
  wait_for "Esc closes a menu." || return
  before=$(pane_image)
  tm send-keys -t "$case_name" Left
  wait_for_change "$before" "Left" || return
  tm send-keys -t "$case_name" Enter
  wait_for "│ DOS │" || return
  tm send-keys -t "$case_name" Enter
}

expect_text() {
  tm capture-pane -t "$case_name" -p | grep -qF -- "$1" || fail "no \"$1\" on the screen"
}

# The line holding `text`, with its colours, must set the colours `sgr...` before the text.
expect_colours() {
  local text=$1
  shift
  local line
  line=$(tm capture-pane -t "$case_name" -p -e | grep -F -- "$text" | head -1)
  local before=${line%%"$text"*}
  for sgr in "$@"; do
    [[ $before == *"$sgr"* ]] || fail "\"$text\" is not drawn with colour $sgr"
  done
}

# After the program: normal screen, cursor shown, no mouse reporting, autowrap on, and the line
# discipline as it was before (echo, canonical input, Ctrl-C an interrupt again).
expect_terminal_restored() {
  wait_for "SKYKIT-EXIT=" || return
  [[ $(pane_flag alternate_on) == 0 ]] || fail "still on the alternate screen"
  [[ $(pane_flag cursor_flag) == 1 ]] || fail "cursor left hidden"
  [[ $(pane_flag mouse_any_flag) == 0 && $(pane_flag mouse_sgr_flag) == 0 ]] || fail "mouse reporting left on"
  [[ $(pane_flag wrap_flag) == 1 ]] || fail "autowrap left off"
  wait_for "STTY-DONE" || return
  cmp -s "$work/stty-before-$case_name" "$work/stty-after-$case_name" || fail "terminal modes not restored"
}

# start NAME COLS ROWS [ENV...]: SKMENU in a fresh pane of that size.
start() {
  case_name=$1 pane=$1
  local cols=$2 rows=$3
  shift 3
  # A known terminal type and colour setting, whatever the caller's environment says.
  local cmd="stty -g >'$work/stty-before-$case_name'; env -u COLORTERM -u SKYKIT_COLORS TERM=$term LANG=C.UTF-8 $*"
  cmd+=" '$skykit' run SKMENU --host terminal"
  cmd+=" --drive 'C=$drive' --cwd 'C:\\SKY'; echo SKYKIT-EXIT=\$?; stty -g >'$work/stty-after-$case_name';"
  cmd+=" echo STTY-DONE; exec sleep 600"
  new_pane "$case_name" "$cols" "$rows" "$cmd"
  tm resize-window -t "$case_name" -x "$cols" -y "$rows" 2>/dev/null
}

# --- 80 x 25, direct colour: the CGA colours exactly ------------------------------------------------
start menu80 80 25 COLORTERM=truecolor
if wait_for "S K Y K I T"; then
  expect_text "Companion programs for flight simulator pilots"
  expect_text "Welcome aboard, Baron!"
  expect_text "Runway Diagrams"
  expect_text "Pilot's Log Book"
  expect_text "SKYKIT:"
  expect_text "Programs"
  # Yellow on the user's blue, and the user's white on blue.
  expect_colours "S K Y K I T" "38;2;255;255;85" "48;2;0;0;170"
  expect_colours "Companion programs" "38;2;255;255;255" "48;2;0;0;170"
  # The box-drawing frame arrives as Unicode, not as code page 437 bytes.
  expect_text "═"
  # The menu reacts: Enter opens the Programs pull-down, Esc closes it. The hint on the last row is
  # drawn last, so the menu is complete once it shows.
  wait_for "Esc closes a menu."
  before=$(pane_image)
  before_text=$(tm capture-pane -t "$case_name" -p)
  tm send-keys -t "$case_name" Enter
  wait_for_change "$before" "Enter"
  wait_for "│ Ground School    │"
  tm send-keys -t "$case_name" Escape
  wait_for_text "$before_text" "Esc"
  # Quit, DOS: the program ends.
  quit_to_dos
  expect_terminal_restored
  expect_text "SKYKIT-EXIT=0"
fi

# --- 100 x 30, 256 colours: the page centred ------------------------------------------------------
start menu100 100 30
if wait_for "S K Y K I T"; then
  # 80 x 25 in 100 x 30: ten columns and two rows of margin before the page.
  screen=$(tm capture-pane -t "$case_name" -p)
  [[ -z $(sed -n '1,2p' <<<"$screen" | tr -d ' ') ]] || fail "rows above the page are not empty"
  title_line=$(grep -n "S K Y K I T" <<<"$screen" | head -1 | cut -d: -f1)
  [[ $title_line == 7 ]] || fail "title on pane row $title_line, not 7 (page row 5)"
  menu_col=$(sed -n 3p <<<"$screen" | grep -bo "SKYKIT:" | head -1 | cut -d: -f1)
  [[ $menu_col -ge 10 ]] || fail "menu bar starts at column $menu_col, left of the centred page"
  # The 256-colour palette: yellow FFFF55 is entry 227, blue 0000AA entry 19.
  expect_colours "S K Y K I T" "38;5;227" "48;5;19"
  # A smaller window shows the notice, and the page comes back when it grows again.
  tm resize-window -t "$case_name" -x 70 -y 20
  wait_for "at least 80 x 25"
  tm resize-window -t "$case_name" -x 100 -y 30
  wait_for "S K Y K I T"
  # SIGTERM ends the run and puts the terminal back.
  pid=$(skykit_pid SKMENU)
  if [[ -n $pid ]]; then
    kill -TERM "$pid"
    expect_terminal_restored
  else
    fail "could not find the skykit process"
  fi
fi

# --- SIGHUP (the terminal window closed under a still-running shell) also puts the terminal back ------
start hup80 80 25
if wait_for "S K Y K I T"; then
  pid=$(skykit_pid SKMENU)
  if [[ -n $pid ]]; then
    kill -HUP "$pid"
    expect_terminal_restored
    expect_text "SKYKIT-EXIT=129"
  else
    fail "could not find the skykit process"
  fi
fi

# --- skykit demo: lays out the installation, writes the configuration, starts the menu ------------
if "$skykit" demo --help >/dev/null 2>&1; then
  case_name=demo pane=demo
  demo_cmd="env -u COLORTERM -u SKYKIT_COLORS TERM=$term LANG=C.UTF-8 XDG_DATA_HOME='$work/data'"
  demo_cmd+=" XDG_CONFIG_HOME='$work/config' '$skykit' demo; echo SKYKIT-EXIT=\$?; echo STTY-DONE; exec sleep 600"
  tm new-session -d -s demo -x 80 -y 25 "stty -g >'$work/stty-before-demo'; $demo_cmd"
  if wait_for "S K Y K I T"; then
    [[ -f $work/data/skykit/demo/C/SKY/PARM.OVL ]] || fail "no PARM.OVL in the demo installation"
    grep -qxF -- "--drive C=$work/data/skykit/demo/C" "$work/config/skykit/config" ||
      fail "the configuration does not point at the demo's drive C:"
    grep -qxF -- "--host terminal" "$work/config/skykit/config" || fail "the configuration does not choose the terminal"
    quit_to_dos
    wait_for "SKYKIT-EXIT=0"
  fi
else
  echo "tmux_e2e: skykit demo is not there yet; its case is left out"
fi

finish "all checks passed"
