#!/usr/bin/env bash
# Installs what is missing (Debian, as root or through sudo), then configures
# and builds the project. Quick when nothing is missing.
#   setup.sh [BUILD_DIR [BUILD_TYPE [TARGET...]]]   default: build RelWithDebInfo, all targets
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins qt6-serialport-dev qt6-svg-dev libgl-dev
          locales fonts-dejavu-core poppler-utils socat xvfb xdotool imagemagick ccache
          desktop-file-utils libsodium-dev fonts-liberation remind
          libical-dev qt6-translations-l10n libxtst-dev libsm-dev libice-dev python3 tzdata openbox)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  elif [ ${#missing[@]} -gt 0 ]; then
    # Without root and without sudo nothing can be installed: say what is
    # missing and how to install it, and stop before a build that must fail.
    echo "Es fehlen Debian-Pakete: ${missing[*]}" >&2
    echo "Bitte als root installieren, zum Beispiel mit:" >&2
    echo "  su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'" >&2
    exit 1
  fi
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -q
  $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests run under a German locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [ "$(id -u)" -ne 0 ] && [ -z "$SUDO" ]; then
    echo "Die deutschen Regionaleinstellungen (de_DE.UTF-8) fehlen." >&2
    echo "Bitte als root einrichten, zum Beispiel mit:" >&2
    echo "  su -c \"sed -i 's/^# *de_DE.UTF-8/de_DE.UTF-8/' /etc/locale.gen && locale-gen\"" >&2
    exit 1
  fi
  $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi

# A compiler cache keyed on paths relative to the checkout, so rebuilds and
# other checkouts on this machine reuse what was compiled once.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
BUILD_DIR="${1:-build}"
BUILD_TYPE="${2:-RelWithDebInfo}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
ZIELE=()
for z in "${@:3}"; do ZIELE+=(--target "$z"); done
cmake --build "$BUILD_DIR" "${ZIELE[@]}"
