#!/usr/bin/env bash
# The level editor as an author uses it, through scripted clicks that enter
# SDL's event queue as a person's do: headless, then in a real window under a
# virtual X display. Each run edits a copy of the game's content folder.
# Exits 77 (ctest: skipped) when python3 is missing; the window runs are
# skipped when Xvfb is.
set -u
game="$1"
content="$2"
out="$3"
if ! command -v python3 >/dev/null 2>&1; then
  echo "SKIP: python3 is needed to read the level files"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
have_x=0
if command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1; then have_x=1; fi

# run NAME MODE SCRIPT [extra options]: the editor on level 3 of this run's content copy.
run() {
  local name="$1" mode="$2" script="$3"
  shift 3
  if [ "$mode" = window ]; then
    xvfb-run -a -s "-screen 0 640x960x24" env CANDY_GROVE_CONTENT="$out/content_$name" \
      "$game" --edit 3 --script "$script" --frames 900 --seed 5 --data-dir "$out/data_$name" "$@" \
      >"$out/$name.out" 2>"$out/$name.err"
  else
    CANDY_GROVE_CONTENT="$out/content_$name" \
      "$game" --headless --edit 3 --script "$script" --frames 900 --seed 5 --data-dir "$out/data_$name" "$@" \
      >"$out/$name.out" 2>"$out/$name.err"
  fi
  local rc=$?
  if [ $rc -ne 0 ]; then echo "FAIL: $name exited with $rc"; cat "$out/$name.out" "$out/$name.err"; exit 1; fi
}

# The layout value of cell (x, y) (y from the bottom) in a level file.
cell() {
  python3 - "$1" "$2" "$3" "$4" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
w, h = d['gameManager']['boardWidth'], d['gameManager']['boardHeight']
x, y = int(sys.argv[3]), int(sys.argv[4])
print(d['layout'][sys.argv[2]][(h - 1 - y) * w + x])
PY
}

# Level 3's corner cell (0, 0) is a basic panel (0). With the first tool
# (Panel) and the value list's "6 JellyPanel", a click on it makes it a jelly
# panel; Save writes the file.
cat > "$out/edit.txt" <<'SCRIPT'
# the value, cell (0, 0), then the editor window's Save
0.30 tap 270 194
0.40 tap 230 76
0.50 tap 55 367
1.00 tap 18 276
1.50 quit
SCRIPT

# The value list's "1 BlockPanel", then Play; in the level, Escape and the
# pause window's "Quit level", which lies over cell (4, 0) of the editor's
# board: the click stays in the level, the editor comes back unedited.
cat > "$out/quit.txt" <<'SCRIPT'
0.50 tap 270 194
1.00 tap 230 160
1.50 tap 61 276
6.50 key Escape
7.50 press 240 362
7.60 release 240 362
10.50 quit
SCRIPT

# The tool list's "Colour", the value list's "colour 1" (level 3's stars),
# then cells (1, 1), (2, 1) and (3, 1), which with the star at (4, 1) make a
# run of four fixed colours at the start; then Save, which is refused.
cat > "$out/run.txt" <<'SCRIPT'
0.50 tap 70 194
1.00 tap 70 126
1.50 tap 270 194
2.00 tap 230 160
2.50 tap 101 413
3.00 tap 148 413
3.50 tap 194 413
4.00 tap 18 276
4.50 quit
SCRIPT

# Escape with the edit of cell (0, 0) not saved asks first; "Leave without
# saving" ends the run, the edit kept apart in the data folder.
cat > "$out/leave.txt" <<'SCRIPT'
0.30 tap 270 194
0.40 tap 230 76
0.50 tap 55 367
1.00 key Escape
1.50 tap 215 390
10.00 quit
SCRIPT
# The next run on that data folder offers the kept edit: "Take them", Save.
cat > "$out/reopen.txt" <<'SCRIPT'
0.50 tap 260 253
1.00 tap 18 276
1.50 quit
SCRIPT

modes="headless"
[ $have_x -eq 1 ] && modes="headless window"
for mode in $modes; do
  cp -r "$content" "$out/content_$mode"
  level="$out/content_$mode/levels/3.json"
  [ "$(cell "$level" panelArray 0 0)" = 0 ] || { echo "FAIL: level 3's corner is no longer a basic panel; the test needs another cell"; exit 1; }
  run "$mode" "$mode" "$out/edit.txt"
  [ "$(cell "$level" panelArray 0 0)" = 6 ] || { echo "FAIL ($mode): the clicked cell was not saved as a jelly panel"; cat "$out/$mode.err"; exit 1; }
  echo "$mode ok: the click edited cell (0, 0) and Save wrote it"

  cp -r "$content" "$out/content_quit_$mode"
  run "quit_$mode" "$mode" "$out/quit.txt" --screenshot "$out/quit_$mode.png"
  grep -q "The play-test has ended" "$out/quit_$mode.err" "$out/quit_$mode.out" || { echo "FAIL ($mode): the play-test was not quit"; cat "$out/quit_$mode.err"; exit 1; }
  cmp -s "$content/levels/3.json" "$out/content_quit_$mode/levels/3.json" || { echo "FAIL ($mode): the level file changed"; exit 1; }
  if [ -e "$out/data_quit_$mode/editor/3.unsaved.json" ]; then
    echo "FAIL ($mode): the click on Quit level edited the editor's board:"
    diff <(python3 -m json.tool "$content/levels/3.json") <(python3 -m json.tool "$out/data_quit_$mode/editor/3.unsaved.json") | head -20
    exit 1
  fi
  if grep -E "Showing placeholder ad|Interstitial Is Loading|RewardedAd Is Loading" "$out/quit_$mode.err" "$out/quit_$mode.out"; then
    echo "FAIL ($mode): the play-test's pause showed or asked for an ad"; exit 1
  fi
  echo "$mode ok: the play-test's quit click stayed in the level, and it showed no ad"

  cp -r "$content" "$out/content_run_$mode"
  run "run_$mode" "$mode" "$out/run.txt" --screenshot "$out/run_$mode.png"
  for x in 1 2 3; do
    [ "$(cell "$out/data_run_$mode/editor/3.unsaved.json" colorArray $x 1)" = 1 ] || { echo "FAIL ($mode): cell ($x, 1) was not given colour 1"; exit 1; }
  done
  cmp -s "$content/levels/3.json" "$out/content_run_$mode/levels/3.json" || { echo "FAIL ($mode): a level starting with a run was saved"; exit 1; }
  grep -q "Not saved: the level starts with a run of 4 at (1, 1)" "$out/run_$mode.err" ||
    { echo "FAIL ($mode): the refusal does not name the run's cell"; cat "$out/run_$mode.err"; exit 1; }
  if [ "$mode" = headless ]; then
    # What the author sees (the window's panels are drawn into headless frames
    # only): the refusal in red in the messages box, and a red box on (1, 1).
    python3 - "$out/run_$mode.png" "$(dirname "$0")/../map" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
from window_fit import read_png
w, h, px = read_png(sys.argv[1])
red = lambda p: p[0] > 200 and p[1] < 130 and p[2] < 130
text = sum(red(px(x, y)) for x in range(0, 470) for y in range(534, 556))
assert text > 150, 'no red refusal under the buttons (%d red pixels)' % text
# Cell (1, 1) is centred at (101, 387) of the frame; its red box lies inside its green one.
box = sum(red(px(x, y)) for x in range(80, 124) for y in range(366, 409))
assert box > 60, 'no red box on the run\'s cell (%d red pixels)' % box
print('refusal drawn: %d red text pixels, %d on the cell' % (text, box))
PY
  fi
  echo "$mode ok: a start with a run of four is refused, naming its cell"

  # A level file of mode 0640 and the leftover of a save cut short an hour ago.
  cp -r "$content" "$out/content_again_$mode"
  level="$out/content_again_$mode/levels/3.json"
  chmod 0640 "$level"
  touch -d '1 hour ago' "$out/content_again_$mode/levels/.write-Qx7pZ2"
  run "again_$mode" "$mode" "$out/leave.txt" --screenshot-every 30 "$out/leave_shots_$mode"
  shots=$(ls "$out/leave_shots_$mode" | wc -l)
  [ "$shots" -le 6 ] || { echo "FAIL ($mode): Escape and Leave did not end the run ($shots frames of 30 were saved)"; exit 1; }
  kept="$out/data_again_$mode/editor/3.unsaved.json"
  [ -f "$kept" ] && [ "$(cell "$kept" panelArray 0 0)" = 6 ] || { echo "FAIL ($mode): the edit was not kept apart"; exit 1; }
  cmp -s "$content/levels/3.json" "$level" || { echo "FAIL ($mode): leaving without saving saved"; exit 1; }
  run "again_$mode" "$mode" "$out/reopen.txt"
  [ "$(cell "$level" panelArray 0 0)" = 6 ] || { echo "FAIL ($mode): the kept edit was not taken and saved"; cat "$out/again_$mode.err"; exit 1; }
  [ "$(stat -c %a "$level")" = 640 ] || { echo "FAIL ($mode): the saved file's mode is $(stat -c %a "$level"), not the old 640"; exit 1; }
  [ ! -e "$kept" ] || { echo "FAIL ($mode): the kept copy outlived the save"; exit 1; }
  [ ! -e "$out/content_again_$mode/levels/.write-Qx7pZ2" ] || { echo "FAIL ($mode): the stale temporary file is still there"; exit 1; }
  echo "$mode ok: Escape asked, the kept edit was offered again, taken and saved with the file's mode"
done
[ $have_x -eq 1 ] || echo "(no Xvfb: the window runs were skipped)"
exit 0
