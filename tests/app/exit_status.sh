#!/usr/bin/env bash
# Runs that cannot do what was asked end at once with a message and a
# non-zero exit status, never as a quiet run of something else.
set -u
game="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
fail=0

# expect STATUS TEXT -- ARGS...: the run ends within 20 s with STATUS and says TEXT.
expect() {
  local status="$1" text="$2"
  shift 3
  timeout 20 "$@" >"$out/stdout.txt" 2>"$out/stderr.txt"
  local rc=$?
  if [ $rc -ne "$status" ] || ! grep -qF -- "$text" "$out/stderr.txt"; then
    echo "FAIL: $* ended with $rc (expected $status and \"$text\")"
    cat "$out/stderr.txt"
    fail=1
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
[ $fail -eq 0 ] && echo "exit status checks passed"
exit $fail
