#!/usr/bin/env bash
# The real window under a virtual X display of a phone's shape: opened at one
# shape, then turned to full screen (F11), the map and a level lay themselves
# out again on the window's new shape: the top bar at the window's top, the
# bottom bar at its bottom, the board at its centre.
# Exits 77 (ctest: skipped) when Xvfb or python3 is not installed.
set -u
game="$1"
out="$2"
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v python3 >/dev/null 2>&1; then
  echo "SKIP: xvfb-run and python3 are needed"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
# A 540 x 1170 window's screen is 480 x 1040: the title page's play and the pet
# room's play stand 120 higher than on the 800-high reference.
cat > "$out/to_map.txt" <<'SCRIPT'
# the title page's play, the pet room's play, Escape closing the daily reward, the map, then full screen
2.0 press 240 330
2.05 release 240 330
2.5 press 240 370
2.55 release 240 370
4.2 key Escape
5.0 key F11
6.5 quit
SCRIPT
cat > "$out/level.txt" <<'SCRIPT'
# a level at its start, then full screen
3.0 key F11
4.5 quit
SCRIPT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
run() { # name, window width, height, script, then more options
  local name="$1" w="$2" h="$3" script="$4"
  shift 4
  xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --window-size "$w" "$h" --script "$script" "$@" \
    --screenshot-every 30 "$out/$name" --seed 3 --data-dir "$out/data_$name" >"$out/stdout_$name.txt" 2>"$out/stderr_$name.txt"
  local rc=$?
  if [ $rc -ne 0 ]; then echo "FAIL: the game exited with $rc ($name)"; cat "$out/stdout_$name.txt" "$out/stderr_$name.txt"; exit 1; fi
  if grep -h "a placeholder is shown" "$out/stderr_$name.txt"; then echo "FAIL: a placeholder sprite was drawn ($name)"; exit 1; fi
}
check() { python3 "$(dirname "$0")/window_fit.py" "$@" || exit 1; }
run map 540 1170 "$out/to_map.txt" --frames 390
check map "$out/map/frame_000270.png" 540 1170
check map "$out/map/frame_000360.png" 1080 1920
run level 600 800 "$out/level.txt" --level 12 --frames 270
check level "$out/level/frame_000150.png" 600 800
check level "$out/level/frame_000240.png" 1080 1920
