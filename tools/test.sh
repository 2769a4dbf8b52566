#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   tools/test.sh              the normal build in build/
#   tools/test.sh --sanitize   a build with AddressSanitizer and UBSan in build-asan/
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export BUILD_DIR="$root/build-asan" BUILD_TYPE=Debug
  "$root/tools/build.sh" -DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF -DGAME_WERROR=ON
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  export BUILD_DIR="$root/build"
  "$root/tools/build.sh" -DGAME_WERROR=ON
fi
# One line of progress, then the failures with their output and the summary.
ctest --test-dir "$BUILD_DIR" --progress --output-on-failure -j"${JOBS:-$(nproc)}" "$@"
