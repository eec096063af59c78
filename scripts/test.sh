#!/usr/bin/env bash
# Installs what is missing, builds (incrementally) and runs every test with ctest.
# Extra arguments go to CMake's configure step (CI passes -DMIRVELTA_WERROR=ON). The build folder is
# build-test, or MIRVELTA_DERLEME_KLASORU when set (CI gives a fresh one).
set -euo pipefail
cd "$(dirname "$0")/.."
derleme="${MIRVELTA_DERLEME_KLASORU:-build-test}"
bash scripts/install-deps.sh
cmake -S . -B "$derleme" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVELTA_TESTS=ON "$@" >/dev/null
cmake --build "$derleme" -j"$(nproc)"
cd "$derleme"
# A few interface tests wait on timers: one that fails is run once more, so a machine under heavy load
# does not fail the run; a test that fails twice fails it.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j"$(nproc)" --timeout 300 --repeat until-pass:2
