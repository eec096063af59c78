#!/usr/bin/env bash
# Installs what is missing, builds (incrementally) and starts Mirvelta.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVELTA_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target mirvelta
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display found: start Mirvelta under a virtual one with: xvfb-run -a bash scripts/run.sh"
  exit 1
fi
exec ./build/src/mirvelta "$@"
