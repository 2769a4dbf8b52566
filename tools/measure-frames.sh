#!/usr/bin/env bash
# Measures what the game costs: CPU per frame, start-up CPU and peak memory.
#
#   tools/measure-frames.sh [--level N] [--frames N] [--renderer R] [--script FILE] [--runs N] [--game PATH]
#
# R is one of
#   auto      a window under Xvfb with the renderer the game chooses (the default)
#   software  a window under Xvfb, SDL's software renderer on the window's surface
#   opengl    a window under Xvfb through OpenGL (here: whatever rasteriser Mesa has)
#   headless  no window, the software surface (--headless)
#   no-draw   no window, nothing drawn (--no-draw)
# Each run is timed with /usr/bin/time on the game process alone. A run of one
# frame gives the start-up cost; the per-frame cost is the difference to the
# run of N frames, divided by N - 1. Prints the median of the runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
level=5 frames=600 renderer=auto script="" runs=3 game="$root/build/app/candy_grove"
while [ $# -gt 0 ]; do
  case "$1" in
    --level) level="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --renderer) renderer="$2"; shift 2 ;;
    --script) script="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) echo "measure-frames: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$game" ] || { echo "measure-frames: build the game first ($game)" >&2; exit 2; }
[ "$frames" -ge 2 ] 2>/dev/null || { echo "measure-frames: --frames needs 2 or more" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "measure-frames: /usr/bin/time is missing (tools/install-deps.sh installs it)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
env_vars=() mode=() display=()
case "$renderer" in
  auto) ;;
  software) env_vars=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
  opengl) env_vars=(SDL_RENDER_DRIVER=opengl) ;;
  headless) mode=(--headless) ;;
  no-draw) mode=(--no-draw) ;;
  *) echo "measure-frames: unknown renderer $renderer" >&2; exit 2 ;;
esac
if [ ${#mode[@]} -eq 0 ]; then
  command -v xvfb-run >/dev/null || { echo "measure-frames: xvfb-run is missing (tools/install-deps.sh installs xvfb)" >&2; exit 2; }
  display=(xvfb-run -a -s "-screen 0 640x960x24")
fi

# One run: "user+sys seconds" and "peak kB" of the game process.
run_once() {
  local n="$1" out="$work/run.txt"
  rm -rf "$work/data"
  env "${env_vars[@]}" "${display[@]}" /usr/bin/time -o "$out" -f "%U %S %M" \
    "$game" "${mode[@]}" --level "$level" --frames "$n" --seed 1 ${script:+--script "$script"} --data-dir "$work/data" \
    >"$work/stdout.txt" 2>"$work/stderr.txt" || { echo "measure-frames: the game failed:" >&2; cat "$work/stderr.txt" >&2; exit 1; }
  awk 'END { printf "%.4f %d\n", $1 + $2, $3 }' "$out"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

starts=() totals=() peaks=()
for _ in $(seq "$runs"); do
  read -r s _ < <(run_once 1)
  read -r t p < <(run_once "$frames")
  starts+=("$s") totals+=("$t") peaks+=("$p")
done
start=$(printf '%s\n' "${starts[@]}" | median)
total=$(printf '%s\n' "${totals[@]}" | median)
peak=$(printf '%s\n' "${peaks[@]}" | median)
chosen=$(grep -h "^Renderer: \|^Running headless" "$work/stderr.txt" "$work/stdout.txt" | head -1 || true)
awk -v l="$level" -v f="$frames" -v r="$renderer" -v c="$chosen" -v s="$start" -v t="$total" -v p="$peak" -v n="$runs" 'BEGIN {
  per = (t - s) / (f - 1) * 1000
  printf "level %s, %d frames, renderer %s%s, median of %d runs\n", l, f, r, c == "" ? "" : " (" c ")", n
  printf "start-up:    %.0f ms of CPU to the first frame\n", s * 1000
  printf "per frame:   %.2f ms of CPU, %.0f %% of a 16.7 ms frame\n", per, per / (1000 / 60) * 100
  printf "peak memory: %.1f MB resident\n", p / 1024
}'
