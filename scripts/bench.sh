#!/usr/bin/env bash
# Builds (incrementally) and runs the benchmark programs; each prints its figures beside their limits.
# Never part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMIRVELTA_TESTS=OFF "$@" >/dev/null
cmake --build build-bench -j"$(nproc)" --target bench_depo

# --- The store at office scale (bench/bench_depo.cpp) ---
./build-bench/bench/bench_depo
