#!/bin/bash
# What a host costs while a program waits at a text prompt: CPU (% of one core), resident memory and
# threads of `skykit run DIAG` waiting for a key with the hardware cursor blinking (the window redraws
# the cursor's cell about 9 times a second), sampled from /proc over a quiet stretch. The window host
# runs on the desktop's display or a private Xvfb.
#
#   bench/host_idle.sh path/to/skykit [sdl|terminal] [SECONDS]
set -u
skykit=${1:?usage: host_idle.sh path/to/skykit [sdl|terminal] [SECONDS]}
host=${2:-sdl}
seconds=${3:-10}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  tmux -L "idle-$$" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

drive="$work/C"
mkdir -p "$drive/SKY/ADV" "$drive/SKY/AIRPORT" "$drive/SKY/AIRCRAFT" "$drive/FS4"
printf '"C:\\SKY\\","C:\\SKY\\ADV\\","C:\\FS4\\","C:\\SKY\\AIRPORT\\","C:\\SKY\\AIRCRAFT\\","Baron VonFlightSim",15,1,"4"\r\n"EGA","EPS","LPT1:"\r\n' \
  >"$drive/SKY/PARM.OVL"

if [[ $host == sdl ]]; then
  if [[ -z ${DISPLAY:-} ]]; then
    Xvfb :97 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=:97
    sleep 1
  fi
  SDL_AUDIODRIVER=dummy "$skykit" run DIAG --host sdl --drive "C=$drive" --cwd 'C:\SKY' >/dev/null 2>&1 &
  pid=$!
  pids+=($pid)
else
  tmux -L "idle-$$" -f /dev/null new-session -d -x 80 -y 25 \
    "TERM=tmux-256color SDL_AUDIODRIVER=dummy '$skykit' run DIAG --host terminal --drive 'C=$drive' --cwd 'C:\\SKY'"
  sleep 0.5
  pid=$(pgrep -f "run DIAG --host terminal --drive C=$drive" | head -1)
fi
sleep 3  # start-up and the first screens
ticks_per_s=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu)
sleep "$seconds"
after=$(cpu)
rss_kb=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
threads=$(awk '/Threads/ {print $2}' "/proc/$pid/status")
awk -v t=$((after - before)) -v hz="$ticks_per_s" -v s="$seconds" -v rss="$rss_kb" -v th="$threads" -v h="$host" \
  'BEGIN { printf "%s host idle at a text prompt: %.2f %% of a core over %d s, %.1f MB resident, %d threads\n", h, 100 * t / hz / s, s, rss / 1024, th }'
