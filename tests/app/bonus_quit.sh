#!/usr/bin/env bash
# A won level closed while its moves left turn into bonus pieces keeps its
# win: the game ended by its input script's quit (as a closed window ends it)
# and the process told to stop (SIGTERM) both store the record, the level
# reached and the win's coins. A level closed before its goals are met
# stores no win, and a win the database refuses is told to the player.
# Played through the executable on a content copy whose level 1 is won by
# one swap.
set -u
. "$(dirname "$0")/run_setup.sh"
. "$(dirname "$0")/won_level_setup.sh"

play() { # name, script tail, extra arguments...
  local name="$1" tail="$2"
  shift 2
  printf '%s\n%s\n' "$swap" "$tail" >"$out/$name.txt"
  CANDY_GROVE_CONTENT="$out/content" "$game" --no-draw --level 1 --seed 3 --data-dir "$out/$name" --script "$out/$name.txt" "$@" \
    >"$out/$name.log" 2>&1
}

# Closed by the script's quit in the bonus phase.
play quit "9.00 quit" --frames 3000 || fails "the run that quit ended with $?"
check_win quit

# Told to stop while the pause panel, opened in the bonus phase, holds the
# level: the frames run on, paused, until the signal comes.
printf '%s\n9.00 key Escape\n' "$swap" >"$out/term.txt"
CANDY_GROVE_CONTENT="$out/content" "$game" --no-draw --level 1 --seed 3 --data-dir "$out/term" --script "$out/term.txt" \
  --frames 1000000 --screenshot-every 1000 "$out/term_shots" >"$out/term.log" 2>&1 &
pid=$!
for _ in $(seq 1 3000); do [ -e "$out/term_shots/frame_001000.png" ] && break; sleep 0.02; done
[ -e "$out/term_shots/frame_001000.png" ] || fails "the paused run never reached its thousandth frame"
kill -TERM $pid
wait $pid
rc=$?
[ $rc -eq 0 ] || fails "the run told to stop ended with $rc"
check_win term

# Quit before the swap: nothing is won, nothing stored as won.
printf '1.00 quit\n' >"$out/early.txt"
CANDY_GROVE_CONTENT="$out/content" "$game" --no-draw --level 1 --seed 3 --data-dir "$out/early" --script "$out/early.txt" \
  --frames 3000 >"$out/early.log" 2>&1 || fails "the early quit ended with $?"
case "$(stored "$out/early" global_item_level_infos)" in *1\]*) fails "a level quit unplayed was stored as won";; esac

# Another program holds the database while the level is won: the win cannot
# be stored, and the player is told so once, at the win, rather than left to
# believe it kept. The game is held still while the lock is taken, well
# before its swap (at 10 s here).
mkdir -p "$out/locked"
printf '10.00 press 240 307\n10.05 move 266 307\n10.10 move 292 307\n10.50 release 292 307\n30.00 quit\n' >"$out/locked.txt"
CANDY_GROVE_CONTENT="$out/content" "$game" --no-draw --level 1 --seed 3 --data-dir "$out/locked" --script "$out/locked.txt" \
  --frames 3000 --screenshot-every 60 "$out/locked_shots" >"$out/locked.log" 2>&1 &
pid=$!
for _ in $(seq 1 3000); do [ -e "$out/locked_shots/frame_000060.png" ] && break; sleep 0.01; done
kill -STOP $pid
python3 -c 'import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN IMMEDIATE")
print("locked", flush=True)
time.sleep(300)' "$out/locked/prefs.sqlite3" >"$out/holder.txt" 2>&1 &
holder=$!
for _ in $(seq 1 1000); do grep -q locked "$out/holder.txt" && break; sleep 0.01; done
grep -q locked "$out/holder.txt" || fails "the database could not be locked: $(cat "$out/holder.txt")"
[ -e "$out/locked_shots/frame_000540.png" ] && fails "the game ran on to its swap before the lock was taken"
kill -CONT $pid
wait $pid || fails "the run with a locked database ended with $?"
kill $holder
wait $holder 2>/dev/null
told="$(grep -c "^Notice: Your progress could not be saved: database is locked" "$out/locked.log")"
[ "$told" = 1 ] || { fails "the refused win was told $told times, not once:"; cat "$out/locked.log"; }
case "$(stored "$out/locked" global_item_level_infos)" in *1\]*) fails "the win was stored through the lock";; esac

finish "bonus quit checks passed"
