# Sourced by the shell tests of a won level, after run_setup.sh: a content
# copy in $out/content whose level 1 is won by one swap (`swap`, a script's
# first lines), the data set's first `purse`, and `check_win NAME` (the data
# folder $out/NAME holds level 1 won once: its record with stars, the level
# reached and the first win's 200 coins).
content_dir="$(cd "$(dirname "$0")/../../content" && pwd)"
cp -r "$content_dir" "$out/content"
python3 - "$out/content/levels/1.json" <<'PY'
import json, sys
# Three blues at the bottom-left once (2, 1) and (3, 1) change places;
# every star within the first swap's score, eight moves to spare.
rows = ["12121", "21212", "12121", "00102", "21212"]
w, h = 5, 5
cells, walls = w * h, (w + 1) * (h + 1)
layout = {k: [0] * cells for k in ("panelArray", "pStrength", "pieceArray", "colorArray")}
for k in ("subPanelTBArray", "spTBStrength", "subPanelLRArray", "spLRStrength", "subPanelLRAltArray", "spLRAltStrength"):
    layout[k] = [0] * walls
layout["multiPanelArray"] = [{"panelArray": [], "pStrength": []} for _ in range(cells)]
layout["colorWeight"] = [{"useWeights": False, "weights": []} for _ in range(cells)]
for r, row in enumerate(rows):
    for x, d in enumerate(row):
        layout["colorArray"][r * w + x] = 3 if d == "0" else int(d)
json.dump({"level": 1,
           "gameManager": {"boardType": 0, "boardWidth": w, "boardHeight": h, "size": 0.52, "NumOfActiveType": 3},
           "layout": layout,
           "goals": {"isMaxMovesGame": True, "allowedMoves": 8, "isGetTypesGame": True, "typeEndsGame": True,
                     "numToGet": [3, 0, 0], "scoreToReach": 1, "scoreMilestone2": 2, "scoreMilestone3": 3,
                     "startGameImmediately": False}},
          open(sys.argv[1], "w"))
PY

# The swap at 2 s, once the intro has started the board; the goal is met a
# moment later, the end sequence holds the win banner for 4 s, and by 9 s
# the moves left have turned into striped pieces that are firing.
swap="2.00 press 240 307
2.05 move 266 307
2.10 move 292 307
2.50 release 292 307"

purse="$(python3 -c 'import json, sys
for f in json.load(open(sys.argv[1]))["items"][0]["fields"]:
    if f["name"] == "coin_count": print(f["default"])' "$out/content/data/Vorelin_data.json")"

check_win() { # name
  local d="$out/$1"
  local rows; rows="$(stored "$d" global_item_level_infos)"
  case "$rows" in \[\[[1-3],*,1\]\]) ;; *) fails "$1: the level record is '$rows', not one win with stars";; esac
  [ "$(stored "$d" global_item_level_num)" = 1 ] || fails "$1: level 1 is not stored as reached"
  [ "$(stored "$d" global_item_coin_count)" = $((purse + 200)) ] || fails "$1: the first win's 200 coins are not stored"
}
