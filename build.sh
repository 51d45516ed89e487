#!/usr/bin/env bash
# Installs what is missing, builds, and either starts kestran (run), runs every test (test), or
# makes the Debian package of both programs (package).
set -euo pipefail
cd "$(dirname "$0")"

# The third row: the checks of the manual pages, desktop entry and metadata, and the Debian
# package (lintian among them); the fourth: FFTW, for the Fourier transforms; the last two: the
# Python module kestran (pybind11, numpy, pandas) and its tests (pytest, Dask's distributed,
# statsmodels), and the browser that renders the batch's report in its test.
PACKAGES=(g++ cmake ninja-build pkg-config python3 qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev ghostscript fonts-dejavu-core qt6-svg-dev poppler-utils
          appstream desktop-file-utils groff-base man-db dpkg-dev file lintian
          libfftw3-dev
          python3-dev python3-pybind11 python3-numpy python3-pandas
          python3-pytest python3-distributed python3-statsmodels chromium)

# Only the fuzz step (CI) needs clang and its libFuzzer.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

install_missing() {  # packages... (default: PACKAGES)
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_and_build() {  # dir, extra cmake arguments...
  local dir=$1; shift
  local werror=OFF
  [ "${WB_WERROR:-0}" = 1 ] && werror=ON
  cmake -S . -B "$dir" -G Ninja -DWB_WERROR="$werror" "$@"
  cmake --build "$dir" -j "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing
    configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DWB_TESTS=OFF -DWB_BENCH=OFF
    if [ ! -x build/release/pages/kestran ]; then
      echo "kestran, the windowed program, is not built yet." >&2
      exit 1
    fi
    exec build/release/pages/kestran
    ;;
  test)
    install_missing
    configure_and_build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cd build/test
    ctest --output-on-failure -j "$(nproc)"
    ;;
  fuzz)
    # The libFuzzer targets of the reader and the recipe parser, a minute each (or
    # WB_FUZZ_SECONDS) on the fixtures.
    install_missing cmake ninja-build pkg-config libfftw3-dev "${FUZZ_PACKAGES[@]}"
    cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_CXX_COMPILER=clang++-14
    cmake --build build/fuzz -j "$(nproc)"
    rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus
    # Each seed is a fixture behind a first byte that picks the rules and the answers.
    for f in tests/data/*.txt tests/data/dated/* examples/*.txt examples/*.csv; do
      for b in 0 3 17 36; do
        { printf "\\$(printf '%03o' "$b")"; cat "$f"; } > "build/fuzz/corpus/$b-$(basename "$f")"
      done
    done
    build/fuzz/reader_fuzz -max_total_time="${WB_FUZZ_SECONDS:-60}" -rss_limit_mb=2048 \
                           -max_len=8192 build/fuzz/corpus
    # The recipe parser, for as long, on the recipes of the tests and the manual.
    rm -rf build/fuzz/recipes && mkdir -p build/fuzz/recipes
    cp tests/data/recipes/*.recipe build/fuzz/recipes/
    build/fuzz/recipe_fuzz -max_total_time="${WB_FUZZ_SECONDS:-60}" -rss_limit_mb=2048 \
                           -max_len=4096 build/fuzz/recipes
    ;;
  package)
    install_missing
    configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DWB_TESTS=OFF -DWB_BENCH=OFF
    (cd build/release && cpack -G DEB)
    ls build/release/kestran_*.deb
    ;;
  *)
    echo "usage: $0 run | test | package | fuzz" >&2
    exit 2
    ;;
esac
