#!/usr/bin/env bash
# Installs what is missing, builds, and either starts kestran (run), runs every test (test), or
# makes the Debian package of both programs (package).
set -euo pipefail
cd "$(dirname "$0")"

# The third row: the checks of the manual pages, desktop entry and metadata, and the Debian
# package; the last: FFTW, for the Fourier transforms.
PACKAGES=(g++ cmake ninja-build pkg-config python3 qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev ghostscript fonts-dejavu-core qt6-svg-dev poppler-utils
          appstream desktop-file-utils groff-base man-db dpkg-dev file
          libfftw3-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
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
  package)
    install_missing
    configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DWB_TESTS=OFF -DWB_BENCH=OFF
    (cd build/release && cpack -G DEB)
    ls build/release/kestran_*.deb
    ;;
  *)
    echo "usage: $0 run | test | package" >&2
    exit 2
    ;;
esac
