#!/usr/bin/env bash
# The real window under a virtual X display: the built-in test scene opens,
# a scripted tap hits the red candy (which turns yellow), and the last frame
# is saved. Checks the exit status, the log line of the tap and the picture.
# Exits 77 (ctest: skipped) when Xvfb is not installed.
set -u
game="$1"
out="$2"
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: xvfb-run / Xvfb not found (tools/install-deps.sh installs the package xvfb)"
  exit 77
fi
if ! command -v python3 >/dev/null 2>&1; then
  echo "SKIP: python3 is needed to read the screenshot"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
cat > "$out/tap.txt" <<'SCRIPT'
# press and release on the red candy in the middle of the board
0.50 press 240 400
0.55 move 241 401
0.60 release 241 401
1.50 quit
SCRIPT

# The headless run of the same script first: no window system involved, so
# under the sanitizers its leak check covers the whole program.
"$game" --headless --test-scene --script "$out/tap.txt" --screenshot "$out/headless.png" --frames 600 --seed 7 \
  --data-dir "$out/data" >"$out/headless_stdout.txt" 2>"$out/headless_stderr.txt"
rc=$?
if [ $rc -ne 0 ] || ! grep -q "Test scene: tapped red candy (1)" "$out/headless_stderr.txt"; then
  echo "FAIL: the headless run (exit $rc)"; cat "$out/headless_stdout.txt" "$out/headless_stderr.txt"; exit 1
fi
grep -q "Running headless: " "$out/headless_stdout.txt" || { echo "FAIL: no headless banner"; exit 1; }

# The same run without drawing: the tap lands the same, and the one frame it
# draws (the saved last one) is the picture the drawing run saved.
"$game" --no-draw --test-scene --script "$out/tap.txt" --screenshot "$out/nodraw.png" --frames 600 --seed 7 \
  --data-dir "$out/data" >"$out/nodraw_stdout.txt" 2>"$out/nodraw_stderr.txt"
rc=$?
if [ $rc -ne 0 ] || ! grep -q "Test scene: tapped red candy (1)" "$out/nodraw_stderr.txt"; then
  echo "FAIL: the run without drawing (exit $rc)"; cat "$out/nodraw_stdout.txt" "$out/nodraw_stderr.txt"; exit 1
fi
grep -q "Running headless without drawing: " "$out/nodraw_stdout.txt" || { echo "FAIL: no banner for the run without drawing"; exit 1; }
cmp -s "$out/headless.png" "$out/nodraw.png" || { echo "FAIL: the last frame without drawing differs from the drawn one"; exit 1; }

# The window system's own libraries (D-Bus, the GL driver) keep allocations
# that no program can free; the leak check would report them, not us.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 640x960x24" \
  "$game" --test-scene --script "$out/tap.txt" --screenshot "$out/window.png" --frames 600 --seed 7 --data-dir "$out/data" \
  >"$out/stdout.txt" 2>"$out/stderr.txt"
rc=$?
if [ $rc -ne 0 ]; then
  echo "FAIL: the game exited with $rc"; cat "$out/stdout.txt" "$out/stderr.txt"; exit 1
fi
if ! grep -q "Test scene: tapped red candy (1)" "$out/stderr.txt" "$out/stdout.txt"; then
  echo "FAIL: the tap did not reach the red candy"; cat "$out/stdout.txt" "$out/stderr.txt"; exit 1
fi
# No GPU under the virtual display: the software renderer on the window's own surface, said in the log.
if ! grep -q "Renderer: software, drawing into the window's surface" "$out/stderr.txt"; then
  echo "FAIL: the window did not choose the software renderer"; cat "$out/stderr.txt"; exit 1
fi
if grep -q "Running headless" "$out/stdout.txt"; then
  echo "FAIL: the run was headless, not a window"; exit 1
fi
# A placeholder sprite drawn anywhere is a fault, in a window as headless.
if grep -h "a placeholder is shown" "$out/stderr.txt" "$out/headless_stderr.txt" "$out/nodraw_stderr.txt"; then
  echo "FAIL: a placeholder sprite was drawn"; exit 1
fi

for shot in window headless; do
python3 - "$(dirname "$0")" "$out/$shot.png" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from frame_pixels import Frame
f = Frame(sys.argv[2])
w, h, px = f.width, f.height, f.px
assert (w, h) == (480, 800), 'the window frame is %dx%d, not 480x800' % (w, h)
r, g, b = px(240, 400)
assert r > 180 and g > 150 and b < 120, 'the tapped candy is not yellow: %r' % ((r, g, b),)
colours = {px(x, y) for x in range(0, w, 20) for y in range(0, h, 20)}
assert len(colours) > 20, 'the frame is nearly blank'
print('%s ok: %dx%d, centre %r' % (sys.argv[2], w, h, (r, g, b)))
PY
[ $? -eq 0 ] || exit 1
done
