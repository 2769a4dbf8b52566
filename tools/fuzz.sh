#!/usr/bin/env bash
# Builds the fuzz targets of tools/fuzz with clang's libFuzzer (under ASan and
# UBSan) into build-fuzz/, then runs each for FUZZ_SECONDS (default 5) on a
# seed corpus taken from content/ and tools/fuzz/seeds. Any crash, sanitizer
# report, leak or hang fails the run; libFuzzer leaves the input that did it
# in build-fuzz/findings/. Where clang or libFuzzer cannot be installed it
# says so and succeeds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-5}"
"$root/tools/install-deps.sh" fuzz || echo "fuzz: could not install clang and libFuzzer"
clangxx="$(command -v clang++ || command -v clang++-14 || true)"
clangc="$(command -v clang || command -v clang-14 || true)"
if [ -z "$clangxx" ] || [ -z "$clangc" ]; then
  echo "fuzz: clang is not installed; skipping the fuzz targets"
  exit 0
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$clangxx" -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  echo "fuzz: $clangxx has no libFuzzer; skipping the fuzz targets"
  exit 0
fi
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-gline-tables-only -DCMAKE_C_COMPILER="$clangc" -DCMAKE_CXX_COMPILER="$clangxx" \
  -DGAME_FUZZ=ON -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF -DGAME_WERROR=ON >/dev/null
# CMake names the targets after the file (FuzzLevelFile -> fuzz_LevelFile).
cmake_targets=()
for src in "$root"/tools/fuzz/Fuzz*.cpp; do cmake_targets+=("fuzz_$(basename "$src" .cpp | sed 's/^Fuzz//')"); done
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${cmake_targets[@]}"

# seeds TARGET FILES...: the target's corpus, fresh for every run.
corpus_of() { echo "$build/corpus/$1"; }
seed() {
  local dir; dir="$(corpus_of "$1")"; shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/"; done
}
rm -rf "$build/corpus" "$build/findings"
mkdir -p "$build/findings"
seed LevelFile "$root"/content/levels/*.json
seed DataSet "$root"/content/data/*.json "$root"/tools/fuzz/seeds/lists.json
seed ServiceSettings "$root"/content/settings/*.json
seed Localization "$root"/content/l10n/*.json
seed InputScript "$root"/tools/fuzz/seeds/*.txt
seed StandInFiles "$root"/tools/fuzz/seeds/game_services.json "$root"/tools/fuzz/seeds/notifications.json
seed PromoFeed "$root"/tools/fuzz/seeds/promo_list.json
seed ImageCodec "$root"/tools/fuzz/seeds/icon.png "$root"/tools/fuzz/seeds/frame.jpg
seed SocialSession "$root"/content/settings/friends.json
seed LevelEditorFields "$root"/tools/fuzz/seeds/edit_*.txt

# The targets run side by side, $JOBS at a time (every core by default): each
# is one process with a corpus and a log of its own, and each still gets its
# full FUZZ_SECONDS.
run() {
  local t="$1" name="${1#fuzz_}" rc=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tools/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
    -artifact_prefix="$build/findings/$name-" -print_final_stats=1 "$(corpus_of "$name")" \
    >"$build/findings/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$build/findings/$name.status"
}
parallel="${JOBS:-$(nproc)}"
for t in "${cmake_targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  echo "fuzz: $t for ${seconds}s"
  run "$t" &
done
wait
status=0
for t in "${cmake_targets[@]}"; do
  name="${t#fuzz_}"
  if [ "$(cat "$build/findings/$name.status" 2>/dev/null)" != 0 ]; then
    echo "fuzz: $t FAILED (log and input in $build/findings/)"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$build/findings/$name.log" | head -20
    status=1
  else
    grep -E "stat::number_of_executed_units" "$build/findings/$name.log" | sed "s/^/fuzz: $t /"
  fi
done
exit $status
