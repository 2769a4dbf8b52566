# Sourced by the executable's shell tests, whose arguments are the game and
# an output folder: sets `game` and `out`, empties the folder, and keeps
# count of the failures (`fails TEXT`, `finish PASSED-TEXT` ends the test).
game="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
fail=0

fails() { echo "FAIL: $*"; fail=1; }
finish() {
  [ $fail -eq 0 ] && echo "$1"
  exit $fail
}
