#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
# Without a display the game runs headless for a few seconds and saves a screenshot.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/build.sh"
game="$root/build/app/candy_grove"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
shot="$root/build/screenshot.png"
echo "No display found: running headless for 300 frames; the last frame goes to $shot"
exec "$game" --headless --frames 300 --screenshot "$shot" "$@"
