#!/usr/bin/env bash
# Usage: tools/deps.sh [fuzz|hand]
# Installs the Debian packages the build and its tests need, once: nothing happens when all are
# present. Xvfb is the X server the lost-display test takes away (and screenshots are made on);
# xauth is what xvfb-run needs to start it. libogg-dev is named for the game's own reading of
# sound headers, not left to come with the mixer's packages; libvorbis-dev for the tests, which
# write sounds with its encoder. With "fuzz" (fuzz/run.sh asks for
# it) also clang and its compiler-rt runtimes: libFuzzer, ASan and UBSan are not part of the
# clang package. With "hand" (tests/tools/hand_play.sh asks for it) also libxtst-dev, which the
# hand player needs to send X events; the build makes its target only where it is installed.
set -euo pipefail
PACKAGES=(cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libogg-dev libvorbis-dev libx11-dev
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev locales python3
  xvfb xauth)
case "${1:-}" in
  "") ;;
  fuzz) PACKAGES+=(clang libclang-rt-dev) ;;
  hand) PACKAGES+=(libxtst-dev) ;;
  *) echo "usage: tools/deps.sh [fuzz|hand]" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
