#!/usr/bin/env bash
# Configures and builds the game into build/ (or the folder in $BUILD_DIR).
# Extra arguments go to cmake's configure step; $BUILD_TARGETS (names split
# by spaces) builds only those targets and what they need. A compiler warning
# fails the build (GAME_WERROR, which tools/test.sh, CI and the landing all
# build with); GAME_WERROR=OFF in the environment lets a work-in-progress
# build go on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"
build_dir="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DGAME_WERROR="${GAME_WERROR:-ON}" "$@" >/dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j"${JOBS:-$(nproc)}" "${targets[@]}"
