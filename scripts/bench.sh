#!/usr/bin/env bash
# Builds (incrementally) and runs the benchmark programs; each prints its figures beside their limits.
# Never part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
# A program whose figures miss a limit ends with a non-zero code; the others still run.
olc() { "$@" || echo "($1: some figures miss their limits, exit code $?)"; }
bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMIRVELTA_TESTS=OFF "$@" >/dev/null
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'); load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"

# --- The store at office scale (bench/bench_depo.cpp) ---
# Every figure beside its limit; 200 kill rounds during saves at the end.
cmake --build build-bench -j4 --target bench_depo
olc ./build-bench/bench/bench_depo

# --- UDF documents (bench/bench_udf.cpp, tests/core/test_udf_fuzz.cpp) ---
# The renderer on 20- and 100-page UDFs beside LibreOffice headless converting the same text as .docx, in turns.
cmake --build build-bench -j4 --target bench_udf
QT_QPA_PLATFORM=offscreen olc ./build-bench/bench/bench_udf
# The UDF reader on 100,000 mutated inputs (the test command runs a short round of the same test).
cmake -S . -B build-bench-fuzz -DCMAKE_BUILD_TYPE=Release -DMIRVELTA_TESTS=ON "$@" >/dev/null
cmake --build build-bench-fuzz -j4 --target test_udf_fuzz
MIRVELTA_UDF_FUZZ_SAYISI=100000 olc ./build-bench-fuzz/tests/test_udf_fuzz --gtest_brief=1

# --- Hostile new-case documents (bench/bench_belgeler.cpp) ---
# Each hostile document in a process of its own (time, peak memory, pages) beside the library alone,
# then a fuzz round of the UDF and PDF readers: no input may take a second.
cmake --build build-bench -j4 --target bench_belgeler
./build-bench/bench/bench_belgeler --fuzz 3000

# --- The case list pages (bench/bench_listeler.cpp) ---
# on_show("Hepsi") and live-search keystrokes over 10,000 files and 30,000 parties, beside the store alone.
cmake --build build-bench -j4 --target bench_listeler
QT_QPA_PLATFORM=offscreen olc ./build-bench/bench/bench_listeler

# --- The home pages at office scale (bench/bench_ana_sayfa.cpp) ---
cmake --build build-bench -j4 --target bench_ana_sayfa
QT_QPA_PLATFORM=offscreen olc ./build-bench/bench/bench_ana_sayfa

# --- Auto-fill on long texts (bench/bench_doldurma.cpp) ---
# 2 and 4 million characters, clean and with one combining mark, in turns.
cmake --build build-bench -j4 --target bench_doldurma
olc ./build-bench/bench/bench_doldurma

# --- The program's start and exit save (bench/bench_acilis.cpp) ---
# Splash on screen after launch, beside the store's read behind it; peak memory of the run and exit save.
cmake --build build-bench -j4 --target bench_acilis
QT_QPA_PLATFORM=offscreen olc ./build-bench/bench/bench_acilis
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
