#!/usr/bin/env bash
# Writes the pictures of every page, window and pop-up into the folder given (default: ./ekran_goruntuleri)
# from an already built test folder (default: build-test): the pages at 1366×768, 1536×864 and 1920×1080 on
# the offscreen platform, the windows and pop-ups on a virtual screen of each size (1366×768 also at 150 %,
# 1920×1080 also at 125 %, which is 1536×864), light and dark. Needs xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
hedef=$(realpath -m "${1:-ekran_goruntuleri}")
yapi=${2:-build-test}
mkdir -p "$hedef"
MIRVELTA_EKRAN_GORUNTUSU="$hedef" QT_QPA_PLATFORM=offscreen \
  "$yapi/tests/test_ekrana_sigma" --gtest_filter='EkranaSigmaGoruntu*'
for ekran in "1366x768 1" "1366x768 1.5" "1920x1080 1" "1920x1080 1.25"; do
  set -- $ekran
  MIRVELTA_EKRAN_GORUNTUSU="$hedef" QT_SCALE_FACTOR="$2" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 ${1}x24" "$yapi/tests/test_pencere_goruntuleri"
done
