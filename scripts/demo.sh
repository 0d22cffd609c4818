#!/usr/bin/env bash
# Builds the game (installing what it needs) and runs five minutes of a battle on the first map,
# computer squads of both sides against each other, printing the kill feed and the results.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build Release >/dev/null
exec ./build/app/bocage sim --scene Farmland --seed 7 --seconds 300 "$@"
