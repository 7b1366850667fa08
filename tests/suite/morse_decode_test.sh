#!/bin/sh
# `skykit morse` heard by independent decoders: Debian's morse2ascii reads the WAV files back, at
# every speed from 5 to 40 words per minute in PARIS timing and at a few Farnsworth pairs; the marks
# and prosigns of the international code are read back by multimon-ng's Morse decoder, and the length
# of a PARIS word is measured in the samples.
# Usage: morse_decode_test.sh SKYKIT WORK_DIR. Exit 77 (skipped) only when morse2ascii, multimon-ng or
# python3 is absent.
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

for tool in morse2ascii multimon-ng python3; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (Debian package $tool); the decode test needs it"
    exit 77
  fi
done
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

# multimon-ng reads raw 16-bit samples at 22050 Hz: every two samples of the file averaged into one.
multimon() {
  python3 - "$1" "$1.raw" <<'EOF'
import array, sys, wave
w = wave.open(sys.argv[1])
d = array.array('h', w.readframes(w.getnframes()))
out = array.array('h', [(d[i] + d[i + 1]) // 2 for i in range(0, len(d) - 1, 2)])
open(sys.argv[2], 'wb').write(out.tobytes())
EOF
  multimon-ng -q -c -a MORSE_CW -t raw "$1.raw" 2>/dev/null | tr -s ' ' | sed 's/^ //; s/ $//'
}

# The hyphen is the ITU's -....- (it was keyed -...-, the sign of "="). morse2ascii writes each mark
# twice ("09--27"): its doubled marks are read as one.
"$skykit" morse "RWY 09-27" --wpm 20 --wav "$work/runway.wav" >/dev/null || { echo "runway: skykit morse failed"; exit 1; }
got=$(multimon "$work/runway.wav")
if [ "$got" != "RWY 09-27" ]; then
  echo "multimon-ng decoded '$got', sent 'RWY 09-27'"
  fail=1
fi
got=$(decode "$work/runway.wav" | sed 's/\([^a-z0-9 ]\)\1/\1/g')
if [ "$got" != "rwy 09-27" ]; then
  echo "morse2ascii decoded '$got', sent 'rwy 09-27'"
  fail=1
fi
marks="QTH: (KORD) 'OK' \"@\" 1+1=2 <AR> <SK> <KN> <BT>"
"$skykit" morse "$marks" --wpm 18 --wav "$work/marks.wav" >/dev/null || { echo "marks: skykit morse failed"; exit 1; }
# Prosigns whose code is a mark's are that mark to a decoder: AR is "+", BT "=", KN "(".
want_marks="QTH: (KORD) 'OK' \"@\" 1+1=2 + <SK> ( ="
got=$(multimon "$work/marks.wav")
if [ "$got" != "$want_marks" ]; then
  echo "multimon-ng decoded '$got', sent '$want_marks'"
  fail=1
fi

# PARIS at 20 WPM is a word every 3 s: the onsets of ten words, each the first sample at half the
# amplitude after a silence of more than 5 dots, are 3 s apart to within 1 %.
"$skykit" morse "PARIS PARIS PARIS PARIS PARIS PARIS PARIS PARIS PARIS PARIS" --wpm 20 --wav "$work/paris.wav" \
  >/dev/null || { echo "paris: skykit morse failed"; exit 1; }
if ! python3 - "$work/paris.wav" <<'EOF'
import array, sys, wave
w = wave.open(sys.argv[1])
rate = w.getframerate()
d = array.array('h', w.readframes(w.getnframes()))
half = max(abs(v) for v in d) / 2
onsets, quiet = [], rate
for i, v in enumerate(d):
    if abs(v) >= half:
        if quiet > 0.3 * rate:
            onsets.append(i / rate)
        quiet = 0
    else:
        quiet += 1
words = [b - a for a, b in zip(onsets, onsets[1:])]
ok = len(onsets) == 10 and all(abs(p - 3.0) <= 0.03 for p in words)
print("PARIS words of %s s" % " ".join("%.4f" % p for p in words))
sys.exit(0 if ok else 1)
EOF
then
  echo "PARIS timing off by more than 1 %"
  fail=1
fi
[ $fail -eq 0 ] && echo "decoded 'RWY 09-27' and the marks, PARIS within 1 %"
exit $fail

