#!/usr/bin/env bash
# Builds the game (installing what it needs) and runs a whole battle on the first map, six
# computer squads a side fighting until a side reaches the kill target, printing the kill feed
# as it happens and the results table at the end. Extra options go to `bocage sim`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build Release >/dev/null
exec ./build/app/bocage sim --scene Farmland --seed 8 --set GBotNum=3 --seconds 3600 "$@"
