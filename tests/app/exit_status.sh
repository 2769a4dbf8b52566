#!/usr/bin/env bash
# Runs that cannot do what was asked end at once with a message and a
# non-zero exit status, never as a quiet run of something else.
set -u
. "$(dirname "$0")/run_setup.sh"

# expect STATUS TEXT -- ARGS...: the run ends within 20 s with STATUS and prints TEXT.
expect() {
  local status="$1" text="$2"
  shift 3
  timeout 20 "$@" >"$out/stdout.txt" 2>"$out/stderr.txt"
  local rc=$?
  if [ $rc -ne "$status" ] || ! cat "$out/stdout.txt" "$out/stderr.txt" | grep -qF -- "$text"; then
    fails "$* ended with $rc (expected $status and \"$text\")"
    cat "$out/stderr.txt"
  fi
}

# No display and no --headless: a window nobody sees would run for ever.
expect 1 "no window could be opened" -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  "$game" --data-dir "$out/data" --frames 100000
expect 2 "--level needs a level number from 1 to 100" -- "$game" --no-draw --level 101 --data-dir "$out/data"
missing=""
for n in $(seq 1 100); do
  if [ ! -e "$(dirname "$0")/../../content/levels/$n.json" ]; then missing=$n; break; fi
done
if [ -n "$missing" ]; then
  expect 2 "cannot open level $missing" -- "$game" --no-draw --level "$missing" --frames 5 --data-dir "$out/data"
fi
expect 2 "is not a file" -- "$game" --no-draw --script "$out" --frames 5 --data-dir "$out/data"
expect 2 "is too large" -- "$game" --no-draw --frames 99999999999 --data-dir "$out/data"
# A second copy on the same data folder is refused while the first runs.
"$game" --no-draw --frames 100000000 --data-dir "$out/shared" >"$out/first.txt" 2>&1 &
first=$!
for _ in $(seq 1 100); do
  grep -q "Running headless" "$out/first.txt" 2>/dev/null && break
  sleep 0.1
done
expect 1 "another copy of the game (process $first) is using the data folder" -- \
  "$game" --no-draw --frames 5 --data-dir "$out/shared"
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
expect 0 "Running headless" -- "$game" --no-draw --frames 5 --data-dir "$out/shared"

finish "exit status checks passed"
