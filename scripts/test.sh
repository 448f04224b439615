#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in Release with g++, once
# with clang++ under AddressSanitizer and UndefinedBehaviorSanitizer (and that build played and quit
# under a session bus), then the INI reader's fuzzer
# for a bounded time; last the install checks (scripts/check-install.sh). Between the two builds the
# game runs on real desktop set-ups (tests/desktop/run.sh) and is played by ear under Orca
# (tests/a11y/run.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${TESSOLIN_FUZZ_SECONDS:-30}
"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen

echo "== Configure without tests, as a packager would: neither GoogleTest nor Google Benchmark"
# Neither package may be looked for at all, so CMake rightly finds the two settings unused.
cmake -S "$root" -B "$root/build-no-tests" -G Ninja -DBUILD_TESTING=OFF --no-warn-unused-cli \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null

echo "== Release build (g++)"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=g++ -DTESSOLIN_WERROR=ON >/dev/null
cmake --build "$root/build-test" -j "$jobs"
ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

echo "== Desktop checks: Xvfb with openbox, dark and GNOME schemes, Wayland under weston"
"$root/tests/desktop/run.sh" "$root/build-test"

echo "== Listening test: Orca and an AT-SPI client while the game is played by keys, then by ear"
"$root/tests/a11y/run.sh" "$root/build-test/ui/tessolin" "$root/build-test/a11y"

echo "== Sanitizer build (clang++, ASan + UBSan)"
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DTESSOLIN_WERROR=ON -DTESSOLIN_SANITIZE=ON \
  -DTESSOLIN_FUZZ=ON -DTESSOLIN_BENCH=OFF >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
export ASAN_OPTIONS=abort_on_error=0:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"

echo "== Sanitizer build played on a desktop and quit from its menu"
"$root/tests/sanitize/quit_check.sh" "$root/build-sanitize/ui/tessolin" "$root/build-sanitize/quit-check"

echo "== Fuzzing the record file reader for ${fuzz_seconds}s"
# libFuzzer adds what it finds to its first corpus folder and the target keeps a scratch file
# in TMPDIR: both go to a folder of their own, so the repo and /tmp stay as they were. A crash
# file and the whole log stay in the sanitizer build folder, where a failure can be replayed.
fuzz_dir="$root/build-sanitize/records/fuzz"
fuzz_log="$fuzz_dir/fuzz.log"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus" "$scratch/tmp"
rm -rf "$fuzz_dir/artifacts" && mkdir "$fuzz_dir/artifacts"  # only this run's finds
cp "$root"/records/fuzz/corpus/* "$scratch/corpus"/
if ! TMPDIR="$scratch/tmp" "$fuzz_dir/fuzz_ini" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 \
  -print_final_stats=0 -artifact_prefix="$fuzz_dir/artifacts/" "$scratch/corpus" >"$fuzz_log" 2>&1; then
  cat "$fuzz_log"
  echo "FAILED: the record file fuzzer stopped on an input; it is kept in $fuzz_dir/artifacts/" \
    "(replay: $fuzz_dir/fuzz_ini <file>), the log in $fuzz_log" >&2
  exit 1
fi
tail -n 3 "$fuzz_log"

echo "== Install checks"
"$root/scripts/check-install.sh"

echo "All tests passed."
