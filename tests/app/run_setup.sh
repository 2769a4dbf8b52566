# Sourced by the executable's shell tests, whose arguments are the game and
# an output folder: sets `game` and `out`, empties the folder, and keeps
# count of the failures (`fails TEXT`, `finish PASSED-TEXT` ends the test);
# `stored DIR KEY` prints what the data folder DIR keeps under KEY.
game="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
fail=0
# The tests read their helpers from the source tree and leave nothing in it.
export PYTHONDONTWRITEBYTECODE=1

fails() { echo "FAIL: $*"; fail=1; }
finish() {
  [ $fail -eq 0 ] && echo "$1"
  exit $fail
}

stored() {
  python3 - "$1/prefs.sqlite3" "$2" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "")
PY
}
