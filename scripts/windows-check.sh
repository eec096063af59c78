#!/usr/bin/env bash
# Compile check of the Windows side. No Qt built for Windows is at hand here, so the program cannot be
# linked for Windows; instead every C++ file of src/ and tests/ is compiled for Windows with the
# MinGW-w64 cross compiler (syntax and semantics, no object files) over the installed Qt 6 headers,
# with Qt's win32-g++ platform folder in place of linux-g++ and each other library's headers given on
# their own, so that no Linux system header can stand in for a Windows one.
#
# Fails on any error, and on any warning (-Wall -Wextra) in the project's own code; library headers
# are system headers here and stay quiet. Prints each failing file with its diagnostics.
#
#   bash scripts/windows-check.sh [-j JOBS] [FILE...]
#
# Without FILE it checks every .cpp below src/ and tests/ that exists now, except the tests listed in
# POSIX_TESTLERI below. Installs the cross compiler when it is missing (as root; otherwise it prints
# the apt-get line to run).
set -euo pipefail
cd "$(dirname "$0")/.."

# Tests that exercise the POSIX layer itself and cannot mean anything on Windows. Name a file here only
# when it is POSIX by design, with the reason; code that should build on Windows is fixed instead.
declare -A POSIX_TESTLERI=(
  [tests/core/test_platform.cpp]="tests the POSIX layer: file modes, user ids, /bin/sh children"
  [tests/core/test_sonlandirma.cpp]="tests SIGTERM/SIGINT/SIGHUP handling, which Windows does not have"
  [tests/core/test_kutuphane_kontrol.cpp]="runs the check in a forked child (fork, waitpid)"
  [tests/ui/test_program_sureci.cpp]="ends the running program with kill(SIGTERM)"
  [tests/ui/test_kapanis.cpp]="sends termination signals to the window"
)

DERLEYICI=x86_64-w64-mingw32-g++-posix
PAKET=g++-mingw-w64-x86-64-posix
KLASOR=build-windows-check

is_sayisi=$(nproc)
dosyalar=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j) is_sayisi="$2"; shift 2 ;;
    -j*) is_sayisi="${1#-j}"; shift ;;
    *) dosyalar+=("$1"); shift ;;
  esac
done

# --- The cross compiler ---------------------------------------------------------------------------
if ! command -v "$DERLEYICI" >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The MinGW-w64 cross compiler is missing. Install it with:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $PAKET"
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update
  apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "$PAKET"
fi

# --- Header folders -------------------------------------------------------------------------------
QT_BASLIK=$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)
QT_VERI=$(qmake6 -query QT_HOST_DATA 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6)
QT_WIN_MKSPEC="$QT_VERI/mkspecs/win32-g++"
for k in "$QT_BASLIK/QtCore" "$QT_WIN_MKSPEC"; do
  if [ ! -d "$k" ]; then
    echo "Qt 6 headers not found ($k is missing): run scripts/install-deps.sh first."
    exit 1
  fi
done

# The other libraries' headers, each linked into a folder of its own: giving /usr/include itself
# would let Linux headers (unistd.h, sys/…) answer where only Windows ones may.
# Add a library here when the code starts to include it.
KITAPLIK_BASLIKLARI=(
  nlohmann sqlite3.h sqlite3ext.h openssl curl zip.h zipconf.h pugixml.hpp pugiconfig.hpp
  poppler xlsxwriter.h xlsxwriter gtest gmock libical
)
ARA_KLASORLERI=(/usr/include/x86_64-linux-gnu /usr/include)

mkdir -p "$KLASOR"
BASLIKLAR="$KLASOR/kitapliklar"
rm -rf "$BASLIKLAR" "$KLASOR/kayitlar"
mkdir -p "$BASLIKLAR" "$KLASOR/kayitlar"
for ad in "${KITAPLIK_BASLIKLARI[@]}"; do
  bulundu=0
  for kok in "${ARA_KLASORLERI[@]}"; do
    [ -e "$kok/$ad" ] || continue
    bulundu=1
    if [ -d "$kok/$ad" ]; then
      # A folder may be split between the architecture folder and the common one (openssl): merge.
      mkdir -p "$BASLIKLAR/$ad"
      for f in "$kok/$ad"/*; do
        [ -e "$BASLIKLAR/$ad/$(basename "$f")" ] || ln -s "$f" "$BASLIKLAR/$ad/"
      done
    elif [ ! -e "$BASLIKLAR/$ad" ]; then
      ln -s "$kok/$ad" "$BASLIKLAR/$ad"
    fi
  done
  if [ "$bulundu" -eq 0 ]; then
    echo "Library header $ad not found: run scripts/install-deps.sh first."
    exit 1
  fi
done

# --- Compiler options -----------------------------------------------------------------------------
SURUM=$(sed -n 's/^project(Mirvelta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# The header CMake configures at build time, written here the same way.
YAPILANDIRILAN="$KLASOR/yapilandirilan"
mkdir -p "$YAPILANDIRILAN/core"
sed -e "s|@PROJECT_VERSION@|$SURUM|" -e 's|@MIRVELTA_KURULU_KAYNAK@|C:/Program Files/Mirvelta/share/mirvelta|' \
  src/core/surum.h.in >"$YAPILANDIRILAN/core/surum.h"
SECENEKLER=(
  -std=c++20 -fsyntax-only -Wall -Wextra -fmax-errors=20 -fdiagnostics-color=never
  -DUNICODE -D_UNICODE -DWIN32
  -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DQT_NETWORK_LIB -DQT_CHARTS_LIB -DQT_TESTLIB_LIB
  # The definitions the build files give the program and the tests (src/ and tests/CMakeLists.txt).
  '-DMIRVELTA_TEST_VERI="tests/data"' '-DMIRVELTA_FIXTURES="../shared/fixtures"'
  '-DMIRVELTA_KAYNAK_KAYNAGI="resources"' '-DMIRVELTA_PEERS="tests/peers"'
  '-DMIRVELTA_PROGRAM="mirvelta.exe"'
  '-DMIRVELTA_UDF2PDF="mirvelta-udf2pdf.exe"'
  -Isrc -Itests -I"$YAPILANDIRILAN"
  -isystem "$QT_WIN_MKSPEC" -isystem "$QT_BASLIK"
)
# Every installed Qt module, so that a file may use any of them.
for modul in "$QT_BASLIK"/Qt*/; do
  SECENEKLER+=(-isystem "${modul%/}")
done
SECENEKLER+=(-isystem "$BASLIKLAR" -isystem "$BASLIKLAR/poppler/cpp")

# --- The files ------------------------------------------------------------------------------------
hepsi=0
if [ ${#dosyalar[@]} -eq 0 ]; then
  hepsi=1
  while IFS= read -r f; do
    if [ -n "${POSIX_TESTLERI[$f]+x}" ]; then
      continue
    fi
    dosyalar+=("$f")
  done < <(find src tests -name '*.cpp' -type f | LC_ALL=C sort)
fi
if [ ${#dosyalar[@]} -eq 0 ]; then
  echo "No C++ files to check."
  exit 1
fi

echo "Windows check: ${#dosyalar[@]} files with $("$DERLEYICI" -dumpfullversion) ($DERLEYICI), $is_sayisi at a time."
for f in "${!POSIX_TESTLERI[@]}"; do
  if [ "$hepsi" -eq 1 ] && [ -e "$f" ]; then
    echo "  left out: $f (${POSIX_TESTLERI[$f]})"
  fi
done

# Shared headers, parsed once for all files: the Qt, library and standard headers that most files
# include, compiled for Windows with the same options (a precompiled header; GCC falls back to reading
# the text when it cannot use it). Tests get the test framework too.
baslangic=$(date +%s)
ORTAK="$KLASOR/ortak"
mkdir -p "$ORTAK"
{
  printf '#include <%s>\n' QtCore/QByteArray QtCore/QDateTime QtCore/QDebug QtCore/QDir QtCore/QFile \
    QtCore/QFileInfo QtCore/QObject QtCore/QRegularExpression QtCore/QString QtCore/QStringList \
    QtCore/QTimer QtWidgets/QApplication QtWidgets/QHBoxLayout QtWidgets/QLabel QtWidgets/QPushButton \
    QtWidgets/QVBoxLayout QtWidgets/QWidget algorithm atomic chrono functional memory mutex optional \
    stdexcept string thread vector
} >"$ORTAK/kaynak.h"
{
  cat "$ORTAK/kaynak.h"
  printf '#include <%s>\n' gtest/gtest.h
} >"$ORTAK/test.h"
ortak_derle() {
  local P=()
  local s
  for s in "${SECENEKLER[@]}"; do
    [ "$s" = -fsyntax-only ] || P+=("$s")
  done
  "$DERLEYICI" "${P[@]}" -x c++-header "$ORTAK/$1.h" -o "$ORTAK/$1.h.gch" >"$ORTAK/$1.log" 2>&1
}
ortak_derle kaynak &
pid_kaynak=$!
ortak_derle test &
pid_test=$!
for t in kaynak:$pid_kaynak test:$pid_test; do
  if ! wait "${t#*:}"; then
    echo "The shared headers ($ORTAK/${t%%:*}.h) do not compile for Windows:"
    cat "$ORTAK/${t%%:*}.log"
    exit 1
  fi
done

# One file: its diagnostics go to a log named after it; the log stays empty when the file is clean.
denetle() {
  local dosya="$1"
  local kayit="$KLASOR/kayitlar/$(echo "$dosya" | tr '/' '_').log"
  local ortak="$ORTAK/kaynak.h"
  case "$dosya" in tests/*) ortak="$ORTAK/test.h" ;; esac
  if ! "$DERLEYICI" "${SECENEKLER[@]}" -include "$ortak" "$dosya" >"$kayit" 2>&1; then
    # A failing run always leaves a line in the log, even when the compiler said nothing.
    [ -s "$kayit" ] || echo "$dosya: error: the compiler failed without a message" >"$kayit"
  fi
}
export -f denetle
export DERLEYICI KLASOR ORTAK
SECENEKLER_METNI=$(printf '%q ' "${SECENEKLER[@]}")
export SECENEKLER_METNI

printf '%s\0' "${dosyalar[@]}" |
  xargs -0 -n 1 -P "$is_sayisi" bash -c 'eval "SECENEKLER=($SECENEKLER_METNI)"; denetle "$1"' _
sure=$(($(date +%s) - baslangic))

hatali=()
for dosya in "${dosyalar[@]}"; do
  kayit="$KLASOR/kayitlar/$(echo "$dosya" | tr '/' '_').log"
  if [ -s "$kayit" ]; then
    hatali+=("$dosya")
    echo
    echo "=== $dosya"
    cat "$kayit"
  fi
done

if [ ${#hatali[@]} -eq 0 ]; then
  echo "Windows check passed: ${#dosyalar[@]} files, no errors or warnings (${sure} s)."
  exit 0
fi

echo
echo "Windows check FAILED in ${#hatali[@]} of ${#dosyalar[@]} files (${sure} s):"
for dosya in "${hatali[@]}"; do
  kayit="$KLASOR/kayitlar/$(echo "$dosya" | tr '/' '_').log"
  echo "  $dosya"
  grep -E '^[^ ]+:[0-9]+:([0-9]+:)? (fatal error|error|warning):' "$kayit" | sed 's/^/    /' | head -n 20 || true
done
exit 1
