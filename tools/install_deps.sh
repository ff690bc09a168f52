#!/usr/bin/env bash
# Installs the Debian packages that are missing for one of two uses:
#   bash tools/install_deps.sh build   the compiler and build tools that building and running
#                                      the library and kestrum need (g++, cmake, make);
#   bash tools/install_deps.sh test    those, and what the tests add: GoogleTest, Google Benchmark,
#                                      Python 3 (the table generators' check), clang and
#                                      libclang-rt-dev (libFuzzer and clang's sanitizer runtimes,
#                                      for the fuzz targets).
# Without an argument it installs the "test" set.
set -euo pipefail
use="${1:-test}"
build_pkgs=(g++ cmake make)
test_pkgs=(libgtest-dev libbenchmark-dev python3 clang libclang-rt-dev)
case "$use" in
  build) pkgs=("${build_pkgs[@]}") ;;
  test)  pkgs=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
  *) echo "install_deps.sh: unknown set '$use' (build or test)" >&2; exit 2 ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  if ! { $SUDO apt-get update -qq &&
         DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"; }; then
    echo "install_deps.sh: could not install ${missing[*]} (apt-get failed; install them by hand)" >&2
    exit 1
  fi
fi
