#!/usr/bin/env bash
# The level editor as an author uses it, through scripted clicks, keys, typed
# text and the wheel, which enter SDL's event queue as a person's do: headless,
# then in a real window under a virtual X display. Each run edits a copy of the game's content folder.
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
# panel; Save writes the file. The clicks stand more than two tenths of a
# second apart: the editor's window takes a click over two frames, and a
# window's frame under load counts up to a tenth, so a click that came in the
# second of them would meet the list still open.
cat > "$out/edit.txt" <<'SCRIPT'
# the value, cell (0, 0), then the editor window's Save
0.30 tap 270 194
0.55 tap 230 76
0.80 tap 55 367
1.10 tap 18 276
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
0.55 tap 230 76
0.80 tap 55 367
1.10 key Escape
1.60 tap 215 390
10.00 quit
SCRIPT
# The next run on that data folder offers the kept edit: "Take them", Save.
cat > "$out/reopen.txt" <<'SCRIPT'
0.50 tap 260 253
1.00 tap 18 276
1.50 quit
SCRIPT

# The wheel over the editor window scrolls it down to "Goals and limits"; a
# click opens it and the wheel brings level 3's numToGet fields (15 15 0 18 0
# 0 0 0 0) up. Typed into and set by Enter: slot 3 emptied, 9 in slot 4, 7 in
# slot 2 and 20 over slot 0's 15 (a click on a field selects what it holds).
# The wheel back up and Save. Frame 72 shows the fields before the typing,
# frame 216 after it, both with the pointer away over the board. A click, its
# text and its Enter stand more than a tenth of a second apart (the longest
# step a window's frame counts), so a slow frame never takes two at once.
goals_prefix='0.30 move 240 150
0.40 wheel -5
0.60 tap 100 32
0.80 move 240 150
0.90 wheel -10
1.00 move 240 500'
cat > "$out/goals.txt" <<SCRIPT
$goals_prefix
1.50 tap 143 217
1.65 text 0
1.80 key Return
2.00 tap 185 217
2.15 text 9
2.30 key Return
2.50 tap 101 217
2.65 text 7
2.80 key Return
3.00 tap 17 217
3.15 text 20
3.30 key Return
3.50 move 240 500
3.90 move 240 150
4.05 wheel 30
4.20 tap 18 276
4.50 quit
SCRIPT
# Opened again, scrolled the same way: frame 72 shows the saved goals.
cat > "$out/goals_again.txt" <<SCRIPT
$goals_prefix
1.40 quit
SCRIPT

# Right clicks turn the Panel tool's kind on, with Shift held back: (0, 0) once
# on, (1, 0) twice on, with Shift (2, 0) once and (3, 0) twice back (from the
# basic panel 0 round to the last kinds, 17 and 16), then (4, 0) once on with
# Shift let go. The steps stand 0.3 s apart so that a slow frame in a window
# (under the sanitizers) does not take two at once: the editor reads Shift as
# it stands when it handles a click. The wheel scrolls the open value list
# down to "14 FlowerPanel", which a left click sets on (5, 0). Escape and "Leave without
# saving" keep the edits in the data folder.
cat > "$out/turns.txt" <<'SCRIPT'
0.30 tap 55 367 right
0.60 tap 101 367 right
0.90 tap 101 367 right
1.20 keydown Shift
1.50 tap 148 367 right
1.80 tap 194 367 right
2.10 tap 194 367 right
2.40 keyup Shift
2.70 tap 241 367 right
3.00 tap 270 194
3.30 move 270 120
3.60 wheel -20
3.90 tap 240 110
4.20 tap 287 367
4.50 key Escape
4.80 tap 215 390
7.00 quit
SCRIPT

# The bottom row of a level file's layout array.
bottom_row() {
  python3 - "$1" "$2" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
w, h = d['gameManager']['boardWidth'], d['gameManager']['boardHeight']
print(' '.join(str(v) for v in d['layout'][sys.argv[2]][(h - 1) * w:h * w]))
PY
}

# Every check of one mode, headless or in a window; each mode works on copies
# and data folders of its own.
one_mode() {
  local mode="$1"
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

  cp -r "$content" "$out/content_goals_$mode"
  level="$out/content_goals_$mode/levels/3.json"
  # Pictures only headless, where they are checked: a window under load takes
  # long enough over each that a click and the text typed after it can fall in one frame.
  shots=()
  [ "$mode" = headless ] && shots=(--screenshot-every 12 "$out/goals_shots_$mode")
  run "goals_$mode" "$mode" "$out/goals.txt" "${shots[@]}"
  goals=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["goals"]["numToGet"])' "$level")
  [ "$goals" = "[20, 15, 7, 0, 9, 0, 0, 0, 0]" ] || { echo "FAIL ($mode): numToGet was saved as $goals"; cat "$out/goals_$mode.err"; exit 1; }
  [ "$mode" = headless ] && shots=(--screenshot-every 12 "$out/goals_again_shots_$mode")
  run "goals_$mode" "$mode" "$out/goals_again.txt" "${shots[@]}"
  if [ "$mode" = headless ]; then
    # The numToGet fields (34 pixels wide, 42 apart, on frame rows 573 to
    # 594): typed, slots 0, 2, 3 and 4 are drawn otherwise than before and
    # the rest alike; opened again, the saved file draws them as typed.
    python3 - "$out/goals_shots_$mode" "$out/goals_again_shots_$mode" "$(dirname "$0")/../map" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[3])
from window_fit import read_png
def slots(path):
    w, h, px = read_png(path)
    return [[px(x, y) for x in range(i * 42, i * 42 + 34) for y in range(573, 595)] for i in range(9)]
before, typed = slots(sys.argv[1] + '/frame_000072.png'), slots(sys.argv[1] + '/frame_000216.png')
again = slots(sys.argv[2] + '/frame_000072.png')
changed = [i for i in range(9) if before[i] != typed[i]]
assert changed == [0, 2, 3, 4], 'the typing changed the drawn slots %s, not 0, 2, 3 and 4' % changed
differ = [i for i in range(9) if typed[i] != again[i]]
assert not differ, 'opened again, slots %s are drawn otherwise than typed' % differ
print('numToGet: slots 0, 2, 3 and 4 drawn as typed, and so when opened again')
PY
  fi
  echo "$mode ok: numToGet typed slot by slot, saved, and shown so when opened again"

  cp -r "$content" "$out/content_turns_$mode"
  shots=()
  [ "$mode" = headless ] && shots=(--screenshot-every 6 "$out/turns_shots_$mode")
  run "turns_$mode" "$mode" "$out/turns.txt" "${shots[@]}"
  kept="$out/data_turns_$mode/editor/3.unsaved.json"
  [ -f "$kept" ] || { echo "FAIL ($mode): the turned panels were not kept"; cat "$out/turns_$mode.err"; exit 1; }
  row=$(bottom_row "$kept" panelArray)
  [ "$row" = "1 2 17 16 1 14 0 0 0" ] || { echo "FAIL ($mode): the bottom row's panels are $row"; exit 1; }
  if [ "$mode" = headless ]; then
    # The board as drawn at 4.4 s: the block and empty panels on (0, 0), (1, 0)
    # and (4, 0) show no cell at all, the portals and the flower on (2, 0),
    # (3, 0) and (5, 0) are drawn otherwise than the basic cells were.
    python3 - "$out/turns_shots_$mode" "$(dirname "$0")/../map" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
from window_fit import read_png
def cells(path):
    w, h, px = read_png(path)
    return [[px(x, y) for x in range(int(55 + 46.5 * i) - 18, int(55 + 46.5 * i) + 18) for y in range(415, 451)] for i in range(6)]
before, after = cells(sys.argv[1] + '/frame_000006.png'), cells(sys.argv[1] + '/frame_000264.png')
bright = lambda c: sum(sum(p[:3]) > 360 for p in c)
assert min(bright(c) for c in before) > 500, 'the bottom row was not drawn before the edits'
gone = [i for i in range(6) if bright(after[i]) == 0]
assert gone == [0, 1, 4], 'the cells drawn empty are %s, not 0, 1 and 4' % gone
assert all(before[i] != after[i] for i in (2, 3, 5)), 'a portal or the flower is not drawn'
print('bottom row drawn: no cell on 0, 1 and 4; the portals and the flower on 2, 3 and 5')
PY
  fi
  echo "$mode ok: right clicks turned panels on, Shift back, and the wheel reached a kind down the value list"
}

# The two modes side by side (the window's runs wait on the script's real
# clock), each telling its lines once it is done.
modes="headless"
[ $have_x -eq 1 ] && modes="headless window"
for mode in $modes; do
  ( one_mode "$mode" ) >"$out/mode_$mode.log" 2>&1 &
  eval "pid_$mode=$!"
done
status=0
for mode in $modes; do
  pid_var="pid_$mode"
  wait "${!pid_var}" || status=1
  cat "$out/mode_$mode.log"
done
[ $have_x -eq 1 ] || echo "(no Xvfb: the window runs were skipped)"
exit $status
