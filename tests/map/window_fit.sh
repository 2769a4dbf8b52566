#!/usr/bin/env bash
# The real window under a virtual X display of a phone's shape: opened at one
# shape, then turned to full screen (F11), the map and a level lay themselves
# out again on the window's new shape: the top bar at the window's top, the
# bottom bar at its bottom, the board at its centre. Turned back (F11 again),
# the window shows the map whole again.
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
cat > "$out/to_map.txt" <<'SCRIPT'
# the map, then full screen
2.5 key F11
4.0 quit
SCRIPT
cat > "$out/back.txt" <<'SCRIPT'
# the map, full screen, and back
2.5 key F11
3.5 key F11
5.0 quit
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
# A window's frames do not keep to the script's clock: the checks take the
# last frame at the first size and the last frame of all (in full screen).
run map 540 1170 "$out/to_map.txt" --scene LevelScene --frames 600
check map "$out/map" 540 1170
check map "$out/map" 1080 1920
# Without a window manager the window keeps the full screen's size when it
# leaves it: its surface is made again all the same, and the map, standing
# still, must be drawn into it whole.
run back 540 1170 "$out/back.txt" --scene LevelScene --frames 600
check map "$out/back" 0 0
run level 600 800 "$out/level.txt" --level 12 --frames 600
check level "$out/level" 600 800
check level "$out/level" 1080 1920
