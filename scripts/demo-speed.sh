#!/usr/bin/env bash
# Runs the demo's battle (scripts/demo.sh: the first map with its defaults) as one whole process
# and reports how many times faster than real time it ran: the game seconds it simulated over the
# wall-clock seconds of the process, start-up and content loading included. Goal: at least 30x.
#
# Options go to demo.sh and from there to `bocage sim`, e.g. `scripts/demo-speed.sh --seed 9`.
# BOCAGE_EXE=PATH times that executable; otherwise the game is built first (outside the timing).
# Pin it to one core for figures that compare: `taskset -c 3 scripts/demo-speed.sh`.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${BOCAGE_EXE:-}" ]; then
  BUILD_TARGETS=bocage scripts/setup.sh build Release >&2
  export BOCAGE_EXE=./build/app/bocage
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s.%N)
status=0
scripts/demo.sh "$@" >/dev/null 2>"$log" || status=$?
end=$(date +%s.%N)
# The runner's last line on standard error: "simulated 999.3 s of game time in 28.83 s (59955 frames)".
game=$(sed -n 's/^simulated \([0-9.]*\) s of game time.*/\1/p' "$log" | tail -n 1)
if [ "$status" -ne 0 ] || [ -z "$game" ]; then
  echo "demo-speed: the battle failed (exit status $status) or did not report its game time; its messages:" >&2
  cat "$log" >&2
  exit 1
fi
awk -v game="$game" -v start="$start" -v end="$end" 'BEGIN {
  wall = end - start; speed = game / wall
  printf("main job: %.1f s of game time in %.2f s of wall time: x_real_time %.1f (goal >= 30) %s\n", game, wall, speed,
         (speed >= 30 ? "met" : "MISSED"))
}'
