#!/usr/bin/env bash
# A game killed (SIGKILL, as a crash or a power cut ends it) while the lucky
# wheel turns, or while a won level's moves left turn into bonus pieces,
# keeps what the player won: the spin's prize with its price, the level's
# record, the level reached and the win's coins. Started again on the same
# data, it stores and shows what the same run left to its end does, and pays
# nothing twice. Played through the executable.
set -u
. "$(dirname "$0")/run_setup.sh"
. "$(dirname "$0")/won_level_setup.sh"
export CANDY_GROVE_CONTENT="$out/content"

# Runs the game headless with a picture every 10 frames, stops it once frame
# FRAME's picture is there, and kills it (SIGKILL); fails unless it was
# killed before frame LIMIT. The data folder is $out/NAME.
killed_run() { # name, frame, limit, arguments...
  local name="$1" frame="$2" limit="$3"
  shift 3
  local shots="$out/$name.shots"
  "$game" --headless --data-dir "$out/$name" --frames 100000 --screenshot-every 10 "$shots" "$@" >"$out/$name.log" 2>&1 &
  local pid=$!
  local marker; marker="$(printf '%s/frame_%06d.png' "$shots" "$frame")"
  for _ in $(seq 1 6000); do [ -e "$marker" ] && break; sleep 0.005; done
  kill -STOP $pid
  local last; last="$(ls "$shots" | sort | tail -1 | tr -dc 0-9)"
  kill -KILL $pid
  wait $pid 2>/dev/null
  [ -e "$marker" ] || fails "$name: the run never reached frame $frame"
  [ "$((10#${last:-0}))" -lt "$limit" ] || fails "$name: the run went on to frame $last, past frame $limit, before the kill"
}

# A run on a data folder that only looks: its last frame is saved as NAME.png.
look() { # name, data folder, script
  printf '%s\n' "$3" >"$out/$1.txt"
  "$game" --no-draw --seed 3 --data-dir "$2" --scene LevelScene --script "$out/$1.txt" --frames 120 \
    --screenshot "$out/$1.png" >"$out/$1.log" 2>&1 || fails "$1: the run ended with $?"
}

# --- the lucky wheel: the map's wheel button at 1 s, the free spin at 2 s
# (frame 120). The wheel turns a second, then slows for 141 frames and stops
# at frame 321 on its prize (with seed 2, the 1000 coins).
spin="1.00 tap 110 40
2.00 tap 240 232"
printf '%s\n' "$spin" >"$out/spin.txt"
"$game" --headless --seed 2 --data-dir "$out/spun" --scene LevelScene --script "$out/spin.txt" --frames 400 \
  >"$out/spun.log" 2>&1 || fails "the spin left to its end ended with $?"
killed_run spin_killed 200 320 --seed 2 --scene LevelScene --script "$out/spin.txt"
prize_keys="global_item_coin_count global_item_property_ref global_item_property_num_one global_item_property_num_nine
  global_item_property_num_h global_item_property_num_v DayIsLucky"
prize() { for k in $prize_keys; do printf '%s=%s ' "$k" "$(stored "$1" "$k")"; done; }
[ "$(stored "$out/spun" global_item_coin_count)" = $((purse + 1000)) ] ||
  fails "the spin left to its end did not win the 1000 coins: $(prize "$out/spun")"
[ "$(prize "$out/spin_killed")" = "$(prize "$out/spun")" ] ||
  fails "the spin killed as the wheel turned stored $(prize "$out/spin_killed"), not $(prize "$out/spun")"
# Started again, the wheel panel opened: the same coins and next price show
# as after the spin left to its end, and nothing is paid again.
kept="$(prize "$out/spin_killed")"
look spin_again "$out/spin_killed" "1.00 tap 110 40"
look spun_again "$out/spun" "1.00 tap 110 40"
cmp -s "$out/spin_again.png" "$out/spun_again.png" ||
  fails "started again after the kill, the wheel panel is not drawn as after the spin left to its end"
[ "$(prize "$out/spin_killed")" = "$kept" ] || fails "started again after the kill, the game stored $(prize "$out/spin_killed"), not $kept"

# --- a won level's bonus phase: the swap at 2 s meets the goal; the result
# shows between frames 600 and 660. Killed at frame 520, as the moves left
# turn into striped pieces.
printf '%s\n' "$swap" >"$out/bonus.txt"
"$game" --headless --seed 3 --data-dir "$out/won" --level 1 --script "$out/bonus.txt" --frames 900 \
  >"$out/won.log" 2>&1 || fails "the level played to its result ended with $?"
check_win won
killed_run bonus_killed 520 600 --seed 3 --level 1 --script "$out/bonus.txt"
check_win bonus_killed
# Started again on the map: level 1 shows the same stars and level 2 opens,
# as after the level played to its result; the win is not paid again.
look bonus_again "$out/bonus_killed" ""
look won_again "$out/won" ""
cmp -s "$out/bonus_again.png" "$out/won_again.png" ||
  fails "started again after the kill, the map is not drawn as after the level played to its result"
check_win bonus_killed

finish "killed-run checks passed"
