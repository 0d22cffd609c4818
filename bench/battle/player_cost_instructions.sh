#!/usr/bin/env bash
# What the player's soldier adds to a battle, counted in instructions rather than timed: the
# machine's clock swings by tens of percent between identical runs, an instruction count does not.
# Farmland at the menu's highest strength plays 150 s from each seed, once with the scripted player
# of the PlayerCost bench (player_cost_input.jsonl: walk, turn, aim, five shots and a reload every
# 6 s) and once without, under callgrind; the loading, counted apart, is taken off both. Needs
# valgrind.
#   bench/battle/player_cost_instructions.sh [build/app/bocage] [seed ...]
set -euo pipefail
bocage="${1:-build/app/bocage}"
[ $# -gt 0 ] && shift
if [ $# -gt 0 ]; then seeds=("$@"); else seeds=(7 11 23); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

count() { # name, sim arguments...
    local name="$1"; shift
    valgrind --tool=callgrind --callgrind-out-file="$work/$name.out" "$bocage" sim --scene Farmland --set GBotNum=4 \
        --data-dir "$(mktemp -d -p "$work")" "$@" > "$work/$name.log" 2>&1
    grep -o 'refs: *[0-9,]*' "$work/$name.log" | tr -dc '0-9'
}
count load --seed 7 --seconds 0.02 > "$work/load" &
for s in "${seeds[@]}"; do
    count "with_$s" --seed "$s" --seconds 150 --input "$(dirname "$0")/player_cost_input.jsonl" > "$work/with_$s" &
    count "without_$s" --seed "$s" --seconds 150 > "$work/without_$s" &
done
wait
load=$(cat "$work/load")
with=0 without=0
for s in "${seeds[@]}"; do
    w=$(( $(cat "$work/with_$s") - load )); o=$(( $(cat "$work/without_$s") - load ))
    echo "seed $s: $(( w / 9000 )) instructions a frame with the player, $(( o / 9000 )) without"
    with=$(( with + w )); without=$(( without + o ))
done
python3 -c "import sys; s=$with/$without-1; print(f'the player adds {s*100:+.1f}% (goal <= 5%) ' + ('met' if s <= 0.05 else 'MISSED'))"
