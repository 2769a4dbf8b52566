#!/usr/bin/env bash
# A new player's first session through the executable, as a person's input
# arrives: the loading screen, the title's Play, the pet room's Play, the
# first day's reward closed, level 1's button on the map, the play panel's
# Play, level 1 won by drags on its board, the win dialog's Map button back to
# the map; then a second start on the same data folder. Checked by what is
# drawn in the saved frames (the map's buttons and stars, the win dialog) and
# by what is stored.
set -u
. "$(dirname "$0")/run_setup.sh"
here="$(cd "$(dirname "$0")" && pwd)"
level_file="$here/../../content/levels/1.json"

# A drag from one board cell onto another (board_player.py says where the
# cells are on the screen).
drag() { # seconds x1 y1 x2 y2 (cells)
  python3 -c "import sys; sys.path.insert(0, sys.argv[1]); from board_player import drag_lines
print('\n'.join(drag_lines(float(sys.argv[2]), *map(int, sys.argv[3:]))))" "$here" "$@"
}

# The two taught swaps stand on the level file's own layout (the refills
# reach neither before it is played): each makes a run of three there. A
# changed layout is said here rather than as a level that is never won.
python3 - "$here" "$level_file" <<'PY' || fails "the taught drags no longer fit level 1's layout"
import json, sys
sys.path.insert(0, sys.argv[1])
from board_player import runs_after
level = json.load(open(sys.argv[2]))
w, h = level['gameManager']['boardWidth'], level['gameManager']['boardHeight']
colours = level['layout']['colorArray']
# The file's rows run top first, the cells count from the bottom; a cell
# without a candy (0) matches nothing.
board = {(x, y): colours[(h - 1 - y) * w + x] or object() for x in range(w) for y in range(h)}
for a, b in (((3, 3), (3, 2)), ((5, 5), (6, 5))):
    assert runs_after(board, a, b), 'the swap of %s with %s makes no run on the layout' % (a, b)
PY

# Seed 5 draws the refills. After the two taught steps the drags were chosen
# as a player chooses them, from the board at rest each time: a run of the
# targets' colours (blue drops, yellow stars) where the board offers one,
# each made by the drag itself, not hoped for from a cascade, and each half a
# second or more after the board came to rest. On this seed the first one's
# cascades leave 3 blues and 6 yellows to get; the last drag meets the
# targets with 19 of the 25 moves left, and the win dialog stands from 54 s.
{
  echo "2.50 tap 240 212"     # the title's Play
  echo "4.00 tap 240 252"     # the pet room's Play
  echo "6.00 tap 434 630"     # the first day's reward closed
  echo "7.50 tap 351 150"     # level 1's button
  echo "8.80 tap 240 272"     # the play panel's Play
  drag 12.0 3 3 3 2           # taught: the blue drop down into the row of blues
  drag 15.0 5 5 6 5           # taught: the star right into the column of stars
} >"$out/menus_and_steps.txt"
free="20.5 2 3 3 3
31.5 2 2 3 2
35.5 2 4 3 4
40.5 5 4 6 4"
dialog=56

# The session with the free drags `free` and the win dialog standing at
# `dialog` (an even second): its Map a second later, the map two seconds
# after that; a frame every two seconds.
play_first() {
  rm -rf "$out/data" "$out/first"
  {
    cat "$out/menus_and_steps.txt"
    while read -r t x1 y1 x2 y2; do drag "$t" "$x1" "$y1" "$x2" "$y2"; done <<<"$free"
    echo "$((dialog + 1)).00 tap 148 176"   # the win dialog's Map
    echo "$((dialog + 5)).00 quit"
  } >"$out/first.txt"
  "$game" --no-draw --seed 5 --frames 9000 --data-dir "$out/data" --script "$out/first.txt" --screenshot-every 120 "$out/first" \
    >"$out/first.log" 2>&1
}
won() { case "$(stored "$out/data" global_item_level_infos)" in \[\[[1-3],*,1\]\]) return 0;; esac; return 1; }

play_first || fails "the first session ended with $?"
if ! won; then
  # The refills of seed 5 are not the ones the drags were chosen on (the
  # game draws from its random source in a new way): the drags are chosen
  # again from the frames, as above, and the session played with them. The
  # level must still be won; the new drags are said, to be kept above.
  found="$(python3 "$here/board_player.py" "$game" "$out" "$out/menus_and_steps.txt" 5 20)" ||
    fails "level 1 was not won by drags chosen from its frames either"
  free="$(grep -v '^dialog' <<<"$found")"
  dialog="$(sed -n 's/^dialog //p' <<<"$found")"
  dialog=$(( (dialog + 1) / 2 * 2 ))
  echo "NOTE: the kept drags no longer win level 1 on seed 5; drags chosen from its frames (seconds, cells) and the dialog's second:"
  printf '%s\ndialog %s\n' "$free" "$dialog"
  play_first || fails "the first session ended with $?"
fi
# The reward closed unclaimed greets the second start again.
printf '2.50 tap 240 212\n4.00 tap 240 252\n6.00 tap 434 630\n8.50 quit\n' >"$out/second.txt"
"$game" --no-draw --seed 6 --frames 1000 --data-dir "$out/data" --script "$out/second.txt" --screenshot-every 120 "$out/second" \
  >"$out/second.log" 2>&1 || fails "the second start ended with $?"
if grep -h "a placeholder is shown" "$out/first.log" "$out/second.log"; then fails "a placeholder sprite was drawn"; fi

record="$(stored "$out/data" global_item_level_infos)"
stars=0
case "$record" in \[\[[1-3],*,1\]\]) stars="${record:2:1}" ;; *) fails "level 1's stored record is '$record', not one win with stars";; esac
[ "$(stored "$out/data" global_item_level_num)" = 1 ] || fails "level 1 is not stored as the last level won"

# The frames: the map before the level (8 s), the win dialog, the map after
# it, and the map of the second start (8 s).
python3 - "$here" "$stars" "$out/first/frame_000480.png" "$out/first/frame_$(printf %06d $((dialog * 60))).png" \
  "$out/first/frame_$(printf %06d $(((dialog + 4) * 60))).png" "$out/second/frame_000480.png" <<'PY' || fails "what is drawn is not a first win of level 1"
import sys
sys.path.insert(0, sys.argv[1])
from frame_pixels import Frame
stars, before, dialog, after, second = int(sys.argv[2]), *sys.argv[3:7]
gold = lambda c: c[0] > 225 and c[1] > 195 and c[2] < 160
pink = lambda c: c[0] - c[1] > 50 and c[0] > 190   # an open level's button
grey = lambda c: max(c) - min(c) < 40              # a locked one's
def level_stars(f):   # the three small stars under level 1's button
    return sum(gold(f.mean(x, y, 2)) for x, y in ((331, 692), (351, 697), (371, 692)))
failed = []
def check(ok, what):
    if not ok: failed.append(what)

f = Frame(before)
check(level_stars(f) == 0, 'before the level, level 1 shows stars')
check(pink(f.mean(351, 636, 2)), 'before the level, level 1 is not drawn open')
check(grey(f.mean(189, 568, 2)), 'before the level, level 2 is not drawn locked')

f = Frame(dialog)
check(pink(f.mean(120, 150, 2)), 'the win dialog\'s ribbon is not drawn')
lit = sum(gold(f.mean(x, y, 2)) for x, y in ((140, 282), (240, 262), (340, 282)))
check(lit == stars, 'the win dialog lights %d stars, the record keeps %d' % (lit, stars))
b = f.mean(100, 624, 2)
check(b[2] > 200 and b[0] < 100, 'the win dialog shows no blue Map button: %r' % (b,))

for name, path in (('after the win', after), ('at the second start', second)):
    f = Frame(path)
    check(level_stars(f) == stars, '%s level 1 shows %d stars, not %d' % (name, level_stars(f), stars))
    check(pink(f.mean(189, 568, 2)), '%s level 2 is not drawn open: %r' % (name, f.mean(189, 568, 2)))
for what in failed: print('FAIL: ' + what)
sys.exit(1 if failed else 0)
PY

finish "first win checks passed"
