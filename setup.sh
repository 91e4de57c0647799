#!/usr/bin/env bash
# Set-up for a fresh Debian 12 / Raspberry Pi OS machine.
#   ./setup.sh start [programfile]   install what is missing, build, start Tarvik
#   ./setup.sh test                  install what is missing, build, run all tests
#   ./setup.sh package               install what is missing, build, make the Debian package
set -euo pipefail
cd "$(dirname "$0")"

# librsvg2-bin draws the icon's bitmaps from its SVG during the build; libsqlite3-dev keeps
# experiment files.
BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libinih-dev
                libgtest-dev libgmock-dev libbenchmark-dev librsvg2-bin libsqlite3-dev
                # the analysis: least squares of the curve fits, formulas of calculated columns
                libgsl-dev libmuparser-dev
                # the class view: its server and the QR code of its address
                qt6-httpserver-dev qt6-websockets-dev libqrencode-dev
                # the analysis window: its plot, SVG pictures and spreadsheet workbooks
                libqcustomplot-dev qt6-svg-dev libxlsxwriter-dev)
# At run time: the narrow stand-in for the window's font "MS Sans Serif", and the German
# texts of the toolkit's standard buttons and dialogs.
RUN_PACKAGES=(fonts-liberation2 qt6-translations-l10n)
# CPack's Debian generator: dpkg-shlibdeps finds the dependencies, file the programs.
PACKAGE_PACKAGES=(dpkg-dev file)
# The real-window smoke test and the board program's toolchain and emulator.
TEST_PACKAGES=(xvfb xdotool imagemagick x11-utils libx11-dev
               gcc-avr avr-libc binutils-avr srecord simavr libsimavr-dev libelf-dev
               arduino-core-avr avrdude
               # reading exported recordings back as a logic-analyser program and a
               # spreadsheet do
               sigrok-cli python3 libreoffice-calc-nogui python3-openpyxl
               # reading experiment files as anyone with the sqlite3 tool would
               sqlite3
               # reading the analysis window's PDF worksheets back
               poppler-utils
               # checking the package, installing it and asking the desktop about it
               desktop-file-utils appstream lintian xdg-utils libfile-mimeinfo-perl
               shared-mime-info
               # the class view's page in a real browser
               chromium chromium-driver python3-selenium)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {  # build DIR [cmake options]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

run_tests() {  # run_tests DIR
  (cd "$1" && ctest --output-on-failure -j "$(nproc)" --timeout 300)
}

case "${1:-}" in
  start)
    shift
    install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
    build build -DTARVIK_TESTS=OFF -DTARVIK_BENCH=OFF
    exec ./build/ui/tarvik "$@"
    ;;
  test)
    install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" \
                    "${TEST_PACKAGES[@]}"
    # Named, not left to the cache: `start` and `package` switch them off in the same dir.
    build build -DTARVIK_TESTS=ON -DTARVIK_BENCH=ON
    run_tests build
    # Once more under AddressSanitizer and UndefinedBehaviorSanitizer: memory faults fail.
    build build-asan -DCMAKE_BUILD_TYPE= -DTARVIK_SANITIZE=ON -DTARVIK_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 run_tests build-asan
    # The Debian package from the Release build: checked, installed, run, removed.
    tests/packaging/package_test.sh build
    ;;
  package)
    install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    build build -DTARVIK_TESTS=OFF -DTARVIK_BENCH=OFF
    (cd build && cpack -G DEB)
    version=$(./build/ui/tarvik --version | head -n 1 | cut -d' ' -f2)
    echo "Install it with: sudo apt install ./build/tarvik_${version}_$(dpkg --print-architecture).deb"
    ;;
  *)
    echo "usage: $0 start [programfile] | test | package" >&2
    exit 2
    ;;
esac
