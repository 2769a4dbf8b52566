#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
# Without a display the game runs headless for a few seconds and saves a screenshot.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The game and the sheets and sounds it reads; not the tests or the benchmarks.
BUILD_TARGETS="candy_grove sprite_sheets sounds" "$root/tools/build.sh"
build_dir="${BUILD_DIR:-$root/build}"
game="$build_dir/app/candy_grove"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
shot="$build_dir/screenshot.png"
echo "No display found: running headless for 300 frames; the last frame goes to $shot"
exec "$game" --headless --frames 300 --screenshot "$shot" "$@"
