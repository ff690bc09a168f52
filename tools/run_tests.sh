#!/usr/bin/env bash
# Installs what is missing (tools/install_deps.sh test), then builds and runs the tests: every
# test in a Release build and in a build under AddressSanitizer and UndefinedBehaviorSanitizer,
# every test that starts threads in a build under ThreadSanitizer (the tests of the GoogleTest
# suites whose names end in "Threads": a threaded test joins them by its suite's name alone, see
# "Tests of threads" in CMakeLists.txt); then
# builds the fuzz targets with clang's libFuzzer and runs each for a bounded time
# (tools/run_fuzz.sh: ZYML_FUZZ_SECONDS, 30 by default, 0 skips them). Exits non-zero on any
# failure or fuzzer finding; a configure that lacks GoogleTest or Google Benchmark stops with a
# message naming the package.
# Pass one or more of "release", "sanitize", "tsan", "fuzz" to run only those.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh test
jobs="$(nproc)"
# The checking builds (sanitizers here, the fuzz build in tools/run_fuzz.sh) compile at -O1 with
# line tables only (-g1): about half the compile time of -O2 -g, the same tests, and sanitizer
# reports that still name file and line. This keeps the whole command well inside an hour and a
# half on two cores.
checked=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
modes=("${@:-release sanitize tsan fuzz}")
read -r -a modes <<< "${modes[*]}"
for mode in "${modes[@]}"; do
  start=$SECONDS
  targets=()
  select=()
  case "$mode" in
    release)  dir=build-release;  flags=(-DCMAKE_BUILD_TYPE=Release -DZYML_BUILD_TESTS=ON -DZYML_BUILD_BENCH=ON) ;;
    sanitize) dir=build-sanitize; flags=("${checked[@]}" -DZYML_SANITIZE=ON -DZYML_BUILD_TESTS=ON -DZYML_BUILD_BENCH=OFF) ;;
    tsan)     dir=build-tsan;     flags=("${checked[@]}" -DZYML_TSAN=ON -DZYML_BUILD_TESTS=ON -DZYML_BUILD_BENCH=OFF)
              # the test programs that hold suites of threads, and those suites' tests
              targets=(--target zyml_thread_tests); select=(-R 'Threads\.') ;;
    fuzz)     bash tools/run_fuzz.sh; echo "=== fuzz: $(( (SECONDS - start) / 60 )) min ==="; continue ;;
    *) echo "unknown mode: $mode" >&2; exit 2 ;;
  esac
  echo "=== $mode build ==="
  cmake -S . -B "$dir" "${flags[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs" "${targets[@]}"
  echo "=== $mode tests ==="
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" "${select[@]}" --no-tests=error
  echo "=== $mode: $(( (SECONDS - start) / 60 )) min ==="
done
