#!/bin/sh
# `skykit morse` heard by an independent decoder: Debian's morse2ascii reads the WAV files back, at
# every speed from 5 to 40 words per minute in PARIS timing and at a few Farnsworth pairs.
# Usage: morse_decode_test.sh SKYKIT WORK_DIR. Exit 77 (skipped) only when morse2ascii is absent.
skykit=$1
work=$2
mkdir -p "$work" || exit 1

# Bad arguments are refused with status 2 and write nothing, whether or not the decoder is there.
for bad in "--wpm 15" "CQ --wpm 0" "CQ --wpm 61" "CQ --wpm 20 --farnsworth 21" "CQ --tone 299" \
           "CQ --tone 3001" "CQ --wpm x" "CQ --speed 5" "!!! --wpm 20"; do
  rm -f "$work/bad.wav"
  # shellcheck disable=SC2086
  "$skykit" morse $bad --wav "$work/bad.wav" >/dev/null 2>&1
  status=$?
  if [ $status -ne 2 ] || [ -e "$work/bad.wav" ]; then
    echo "skykit morse $bad: status $status, a file left: $([ -e "$work/bad.wav" ] && echo yes || echo no)"
    exit 1
  fi
done
for unwritable in /nonexistent-folder/x.wav /dev/full; do
  if "$skykit" morse CQ --wpm 20 --wav "$unwritable" >/dev/null 2>&1; then
    echo "an unwritable WAV file ($unwritable) reported as written"
    exit 1
  fi
done

if ! command -v morse2ascii >/dev/null 2>&1; then
  echo "SKIPPED: morse2ascii is not installed (Debian package morse2ascii); the decode test needs it"
  exit 77
fi
text="CQ DE KORD 73"
want="cq de kord 73"
fail=0

# The decoded text: morse2ascii's last line, blanks squeezed (it puts two between words).
decode() {
  morse2ascii "$1" 2>/dev/null | tr -d '\000' | tail -n 1 | tr -s ' ' | sed 's/^ //; s/ $//'
}

check() {
  name=$1
  shift
  if ! "$skykit" morse "$text" "$@" --wav "$work/$name.wav" >/dev/null; then
    echo "$name: skykit morse failed"
    fail=1
    return
  fi
  got=$(decode "$work/$name.wav")
  if [ "$got" != "$want" ]; then
    echo "$name: decoded '$got', sent '$want'"
    fail=1
  fi
}

wpm=5
while [ $wpm -le 40 ]; do
  check "paris$wpm" --wpm $wpm
  wpm=$((wpm + 1))
done
for pair in "18 5" "20 10" "25 15" "30 20" "40 25"; do
  set -- $pair
  check "farnsworth$1-$2" --wpm "$1" --farnsworth "$2" --tone 700
done
[ $fail -eq 0 ] && echo "decoded '$want' at 5 to 40 WPM and the Farnsworth pairs"
exit $fail
