#!/usr/bin/env bash
# Builds the game (installing what it needs) and runs a whole battle on the first map, six
# computer squads a side fighting until a side reaches the kill target, printing the kill feed
# as it happens and the results table at the end.
#
# Options go to `bocage sim` and win over the demo's own: `scripts/demo.sh --seed 9`,
# `scripts/demo.sh --scene Village --map battle.png`, `--set GBotNum=4`. Only the executable is
# built (no tests, no benchmarks), with the build's progress on standard error.
# BOCAGE_EXE=PATH runs an executable built elsewhere instead, without building.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${BOCAGE_EXE:-}" ]; then
  echo "building the game in build/ (the first build takes a while; later ones only rebuild what changed)" >&2
  BUILD_TARGETS=bocage scripts/setup.sh build Release >&2
  BOCAGE_EXE=./build/app/bocage
fi

# True when the command line gives the option, as "--name VALUE" or "--name=VALUE".
given() {
  local arg
  for arg in "${@:2}"; do
    [[ $arg == "$1" || $arg == "$1="* ]] && return 0
  done
  return 1
}

defaults=()
given --scene "$@" || defaults+=(--scene Farmland)
given --seed "$@" || defaults+=(--seed 8)
given --seconds "$@" || defaults+=(--seconds 3600)
# Settings are written in order, so a --set of the same key on the command line wins.
defaults+=(--set GBotNum=3)

echo "running: bocage sim ${defaults[*]} $*" >&2
exec "$BOCAGE_EXE" sim "${defaults[@]}" "$@"
