#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang++ and libFuzzer (address and undefined-behaviour
# checks on, the whole library instrumented) in build-fuzz, and runs each target for
# ZYML_FUZZ_SECONDS seconds (30 by default, 0 skips the fuzzing) from its seed corpus. Any crash,
# sanitizer report, broken property, slow input (over 10 s) or memory blow-up (over 2 GB) fails
# the run; the input is kept in build-fuzz/findings/ and must become an ordinary test case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${ZYML_FUZZ_SECONDS:-30}"
if [ "$seconds" = "0" ]; then
  echo "=== fuzz: skipped (ZYML_FUZZ_SECONDS=0) ==="
  exit 0
fi
cxx="$(command -v clang++ || true)"
cc="$(command -v clang || true)"
if [ -z "$cxx" ] || [ -z "$cc" ]; then
  echo "=== fuzz: clang++ is not installed ===" >&2
  exit 1
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "=== fuzz: $cxx cannot link libFuzzer with the sanitizer runtimes: install libclang-rt-dev" \
       "(bash tools/install_deps.sh test) ===" >&2
  exit 1
fi
echo "=== fuzz build ==="
dir=build-fuzz
# -O1 with line tables only, as the sanitizer builds of tools/run_tests.sh: half the compile time.
CC="$cc" CXX="$cxx" cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DZYML_FUZZ=ON -DZYML_BUILD_TESTS=OFF \
  -DZYML_BUILD_BENCH=OFF -DZYML_INSTALL=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)"
mkdir -p "$dir/findings"
status=0
for src in tests/fuzz/fuzz_*.cpp; do
  target="$(basename "$src" .cpp)"
  name="${target#fuzz_}"
  work="$dir/corpus/$name"  # new inputs go here, never into the committed seeds
  mkdir -p "$work"
  echo "=== fuzz $name (${seconds}s) ==="
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 -dict="tests/fuzz/$name.dict" -artifact_prefix="$dir/findings/$name-" \
      "$work" "tests/fuzz/corpus/$name" >"$dir/fuzz_$name.log" 2>&1; then
    echo "fuzz $name: FINDING (see $dir/fuzz_$name.log and $dir/findings/)" >&2
    grep -E "FINDING|ERROR|runtime error|input:|detail:|SUMMARY" "$dir/fuzz_$name.log" | head -20 >&2 || true
    status=1
  else
    grep -E "stat::number_of_executed_units|Done" "$dir/fuzz_$name.log" | head -2 || true
  fi
done
exit "$status"
