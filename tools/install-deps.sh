#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need;
# `install-deps.sh fuzz` also installs clang and its libFuzzer, which only
# tools/fuzz.sh uses; `install-deps.sh measure` adds valgrind, for counting a
# frame's instructions (README, Benchmarks). Idempotent: does nothing when every package is already
# installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-dev librsvg2-bin fonts-dejavu-core
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libjpeg62-turbo-dev libpng-dev
  libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth python3 ccache time
)
case "${1:-}" in
  fuzz) packages+=(clang libclang-rt-dev) ;;
  measure) packages+=(valgrind) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || true
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
