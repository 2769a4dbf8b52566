#!/usr/bin/env bash
# The data folder as players have it: reached through links, or one the game
# may not write. Progress is kept in the first case; in the second the game
# still starts, shows what is stored and says that nothing will be kept.
set -u
. "$(dirname "$0")/run_setup.sh"

coins() { stored "$1" global_item_coin_count 2>/dev/null; }

# --data-dir through a link, and HOME through a link (with a link inside it).
mkdir -p "$out/real" "$out/realhome/.local/share/real-app"
ln -s "$out/real" "$out/linked"
ln -s "$out/realhome" "$out/home"
ln -s real-app "$out/realhome/.local/share/candy-grove"
"$game" --no-draw --frames 300 --data-dir "$out/linked" >"$out/linked.txt" 2>&1 || fails "linked --data-dir run ended with $?"
env -u XDG_DATA_HOME HOME="$out/home" "$game" --no-draw --frames 300 >"$out/home.txt" 2>&1 || fails "linked HOME run ended with $?"
for run in linked home; do
  if grep -q "cannot be used\|will not be kept" "$out/$run.txt"; then fails "the $run run kept nothing:"; cat "$out/$run.txt"; fi
done
# The shipped addresses are placeholders: nothing is asked of them, not even their name.
if grep -q "resolve host" "$out/linked.txt"; then fails "a placeholder address was looked up"; fi
[ -n "$(coins "$out/real")" ] || fails "nothing was stored in the folder behind --data-dir"
[ -n "$(coins "$out/realhome/.local/share/real-app")" ] || fails "nothing was stored in the folder behind HOME"
[ -L "$out/linked" ] && [ -L "$out/realhome/.local/share/candy-grove" ] || fails "a link was replaced"

# A read-only folder holding a player's progress, run as a user who may not write it.
if [ "$(id -u)" -eq 0 ]; then as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups); else as_player=(); fi
python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("UPDATE prefs SET value = 4321 WHERE key = ?", ("global_item_coin_count",))
db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
db.close()' "$out/real/prefs.sqlite3"
before="$(sha256sum "$out/real/prefs.sqlite3")"
chmod -R a+rX "$out" && chmod a-w "$out/real" "$out/real"/*
"${as_player[@]}" "$game" --no-draw --frames 200 --data-dir "$out/linked" >"$out/readonly.txt" 2>&1
rc=$?
[ $rc -eq 0 ] || { fails "the read-only folder run ended with $rc"; cat "$out/readonly.txt"; }
grep -q "showing the stored progress" "$out/readonly.txt" || fails "the stored progress is not shown"
grep -q "this session's changes will not be kept" "$out/readonly.txt" || fails "the player is not told that nothing is kept"
chmod -R u+w "$out/real"
[ "$(sha256sum "$out/real/prefs.sqlite3")" = "$before" ] || fails "the read-only store was changed"
[ "$(coins "$out/real")" = 4321 ] || fails "the stored coins changed"

finish "data folder checks passed"
