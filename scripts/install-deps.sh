#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Mirvelta needs.
# Idempotent: asks apt only for what is missing, and updates the package lists only then.
set -euo pipefail

PAKETLER=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev libxkbcommon-dev libgl-dev
  libsqlite3-dev libssl-dev nlohmann-json3-dev libzip-dev libpugixml-dev libpoppler-cpp-dev
  libcurl4-openssl-dev libxlsxwriter-dev libgtest-dev libgmock-dev
  xvfb xauth fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-noto-color-emoji libreoffice-writer-nogui libreoffice-calc-nogui
  openssl python3 unzip poppler-utils libical-dev qt6-translations-l10n
)

eksik=()
for p in "${PAKETLER[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    eksik+=("$p")
  fi
done

if [ ${#eksik[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${eksik[*]}"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${eksik[@]}"
