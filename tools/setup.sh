#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Coravelle need.
# As root it installs what is missing with apt-get; otherwise it prints the one command to run.
# `setup.sh fuzz` adds what the fuzz build needs (clang, libFuzzer, the symbolizer).
set -euo pipefail

packages=(
  make cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  librsvg2-dev libcairo2-dev libpango1.0-dev libfontconfig-dev fontconfig
  fonts-quicksand fonts-comfortaa fonts-lobster fonts-lato
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  googletest libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth xdotool x11-apps xdg-utils xfonts-base
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Coravelle needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
