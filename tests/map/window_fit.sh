#!/usr/bin/env bash
# The real window under a virtual X display, opened wider and then taller
# than the game's portrait screen: the map with its top and bottom bars shows
# whole inside the window, letterboxed, after the menu has led there.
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
# the title page's play, the pet room's play, Escape closing the daily reward, then the map a few seconds
2.0 press 240 210
2.05 release 240 210
2.5 press 240 250
2.55 release 240 250
4.2 key Escape
5.5 quit
SCRIPT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for size in "1000 600" "500 1000"; do
  set -- $size
  shot="$out/map_${1}x${2}.png"
  xvfb-run -a -s "-screen 0 1400x1200x24" "$game" --window-size "$1" "$2" --script "$out/to_map.txt" \
    --screenshot "$shot" --frames 1200 --seed 3 --data-dir "$out/data_$1" >"$out/stdout_$1.txt" 2>"$out/stderr_$1.txt"
  rc=$?
  if [ $rc -ne 0 ]; then echo "FAIL: the game exited with $rc at $1 x $2"; cat "$out/stdout_$1.txt" "$out/stderr_$1.txt"; exit 1; fi
  if grep -h "a placeholder is shown" "$out/stderr_$1.txt"; then echo "FAIL: a placeholder sprite was drawn at $1 x $2"; exit 1; fi
  python3 "$(dirname "$0")/window_fit.py" "$shot" "$1" "$2" || exit 1
done
