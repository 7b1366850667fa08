#!/bin/bash
# Graphics screens in a terminal that shows no pixels (SKYKIT_GRAPHICS=blocks, 80 x 25 in tmux): the
# words on the screen and the runway numbers drawn in SKRUNWAY's own digits are characters over the
# half-block picture. O'Hare's diagram on an EGA card reads "ALT = 680" and its runway numbers, and the
# placement screen of a new diagram reads its keys.
#
#   tests/hosts/tmux_graphics_text.sh path/to/skykit path/to/airport-pack
set -u

pack=${2:?usage: tmux_graphics_text.sh path/to/skykit path/to/airport-pack}
# shellcheck source-path=SCRIPTDIR source=tmux_common.sh
source "$(dirname "$0")/tmux_common.sh" "$@"
[[ -f $pack/RECORD.IDX ]] || { echo "tmux_graphics_text: no airport pack in $pack"; exit 1; }
# shellcheck disable=SC2119
make_drive
cp "$pack"/* "$drive/SKY/AIRPORT/"

pane=diagram
cmd="env -u COLORTERM TERM=$term LANG=C.UTF-8 SKYKIT_GRAPHICS=blocks '$skykit' run SKRUNWAY --host terminal"
cmd+=" --drive 'C=$drive' --cwd 'C:\\SKY'; echo SKYKIT-EXIT=\$?; exec sleep 600"
new_pane diagram 80 25 "$cmd"

# From the menu: Select Airport, O'Hare by its identifier, its record.
select_ohare() {
  tm send-keys -t diagram Enter Enter
  wait_for "Enter airport NAME or NUMBER" || exit 1
  tm send-keys -t diagram KORD Enter
  wait_for "Press <D> to DRAW" || exit 1
}
wait_for "RUNWAY DATA:" || exit 1
select_ohare
tm send-keys -t diagram v
case_name=diagram
if wait_for "ALT = 680"; then
  # O'Hare's number is the pack's (it moves when the pack is made again): the title shows one.
  pane_text | grep -qE -- "Airport # +[0-9]+" || fail "the title is not shown"
  shows "Print (Y-N)" || fail "the prompt is not shown"
  # The runway numbers: on the diagram's rows, as whole numbers among the half blocks.
  numbers=$(pane_text | sed -n '3,23p' | sed 's/ALT = 680//; s/ATIS= [0-9.]*//' | grep -oE '[0-9]+' | sort -un | tr '\n' ' ')
  for n in 4 9 10 22 27 28; do
    [[ " $numbers" == *" $n "* ]] || fail "runway number $n is not on the diagram (numbers shown: $numbers)"
  done
fi
tm send-keys -t diagram n

# A new diagram of two runways: the placement screen's words.
case_name=placement
wait_gone "Print (Y-N)" || exit 1
select_ohare
tm send-keys -t diagram d
wait_for "Enter # of Runways" || exit 1
tm send-keys -t diagram 2 Enter 9 Enter 5000 Enter 18 Enter 4000 Enter
wait_for "Use Mouse or KEYS" && pane_text | grep -qE -- "APT # +[0-9]+" || fail "the placement screen's title is not shown"

finish "graphics screens read as text at 80 x 25"
