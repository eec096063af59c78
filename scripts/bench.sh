#!/usr/bin/env bash
# Builds (incrementally) and runs the benchmark programs; each prints its figures beside their limits.
# Never part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMIRVELTA_TESTS=OFF "$@" >/dev/null

# --- The home pages at office scale (bench/bench_ana_sayfa.cpp) ---
cmake --build build-bench -j4 --target bench_ana_sayfa
QT_QPA_PLATFORM=offscreen ./build-bench/bench/bench_ana_sayfa
