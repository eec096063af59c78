#!/usr/bin/env bash
# Installs what is missing, builds (incrementally) and runs every test with ctest.
# Extra arguments go to CMake's configure step (CI passes -DMIRVELTA_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVELTA_TESTS=ON "$@" >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j"$(nproc)" --timeout 300
