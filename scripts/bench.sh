#!/usr/bin/env bash
# Builds (incrementally) and runs the benchmark programs; each prints its figures beside their limits.
# Never part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMIRVELTA_TESTS=OFF "$@" >/dev/null

# --- The store at office scale (bench/bench_depo.cpp) ---
# Every figure beside its limit; 200 kill rounds during saves at the end.
cmake --build build-bench -j4 --target bench_depo
./build-bench/bench/bench_depo

# --- UDF documents (bench/bench_udf.cpp, tests/core/test_udf_fuzz.cpp) ---
# The renderer on a 20-page UDF beside LibreOffice headless converting the same text as .docx.
cmake --build build-bench -j4 --target bench_udf
QT_QPA_PLATFORM=offscreen ./build-bench/bench/bench_udf
# The UDF reader on 100,000 mutated inputs (the test command runs a short round of the same test).
cmake -S . -B build-bench-fuzz -DCMAKE_BUILD_TYPE=Release -DMIRVELTA_TESTS=ON "$@" >/dev/null
cmake --build build-bench-fuzz -j4 --target test_udf_fuzz
MIRVELTA_UDF_FUZZ_SAYISI=100000 ./build-bench-fuzz/tests/test_udf_fuzz --gtest_brief=1

# --- Hostile new-case documents (bench/bench_belgeler.cpp) ---
# Each hostile document in a process of its own (time, peak memory, pages) beside the library alone,
# then a fuzz round of the UDF and PDF readers: no input may take a second.
cmake --build build-bench -j4 --target bench_belgeler
./build-bench/bench/bench_belgeler --fuzz 3000

# --- The case list pages (bench/bench_listeler.cpp) ---
# on_show("Hepsi") and live-search keystrokes over 10,000 files and 30,000 parties, beside the store alone.
cmake --build build-bench -j4 --target bench_listeler
QT_QPA_PLATFORM=offscreen ./build-bench/bench/bench_listeler

# --- The home pages at office scale (bench/bench_ana_sayfa.cpp) ---
cmake --build build-bench -j4 --target bench_ana_sayfa
QT_QPA_PLATFORM=offscreen ./build-bench/bench/bench_ana_sayfa
