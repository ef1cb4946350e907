#!/usr/bin/env bash
# Installs the Debian packages that the build needs and that are missing; does nothing when all
# are there. Uses sudo when not root, and says what to run when it cannot install.
set -euo pipefail

packages=(
  g++ cmake make pkg-config clang-format git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsqlite3-dev nlohmann-json3-dev libnotify4
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)
# Another list for another purpose (scripts/install-package-tools.sh).
if [ -n "${PACKAGES:-}" ]; then read -ra packages <<<"$PACKAGES"; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  run=(sudo)
else
  echo "Cannot install packages without root. Run this, then try again:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${run[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${run[@]}" apt-get update
  "${run[@]}" apt-get install -y --no-install-recommends "${missing[@]}" || {
    echo "Installing failed. Run this by hand, then try again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  }
fi
