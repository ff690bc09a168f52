#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a Release build and in a
# build under AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
# Pass "release" or "sanitize" to run only one of the two.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
jobs="$(nproc)"
modes=("${@:-release sanitize}")
read -r -a modes <<< "${modes[*]}"
for mode in "${modes[@]}"; do
  case "$mode" in
    release)  dir=build-release;  flags=(-DCMAKE_BUILD_TYPE=Release) ;;
    sanitize) dir=build-sanitize; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYML_SANITIZE=ON -DZYML_BUILD_BENCH=OFF) ;;
    *) echo "unknown mode: $mode" >&2; exit 2 ;;
  esac
  echo "=== $mode build ==="
  cmake -S . -B "$dir" "${flags[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs"
  echo "=== $mode tests ==="
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
done
