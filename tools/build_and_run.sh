#!/usr/bin/env bash
# Installs what is missing for building (g++, cmake, make), builds the library and the program in
# Release mode, and runs the program. Tests and benchmarks are not built here (tools/run_tests.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZYML_BUILD_TESTS=OFF -DZYML_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
# The shipped magnetic database, unless the user has chosen a database directory.
if [ -z "${ZYMBREL_DB:-}" ] && [ -z "${VORLANDE:-}" ]; then
  export ZYMBREL_DB="$PWD/data/"
fi
if [ -x build/kestrum ]; then
  exec ./build/kestrum "$@"
else
  echo "Library built: build/libzymbrel.a"
fi
