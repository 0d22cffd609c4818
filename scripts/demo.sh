#!/usr/bin/env bash
# Builds the game (installing what it needs) and runs the headless demo battle.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build Release >/dev/null
exec ./build/app/bocage sim --scene Demo --seed 7 "$@"
