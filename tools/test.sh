#!/usr/bin/env bash
# Checks that the sources are formatted, then builds and runs every test: all of them under
# AddressSanitizer + UndefinedBehaviorSanitizer and again on the optimised build that
# tools/run.sh makes, the threaded ones under ThreadSanitizer, and the fuzz targets for a bounded
# time; and checks that GCC and clang give the calculators the same digits.
# The full sanitizer run comes last so that its summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh
# ccache finds the same compilations again from another clone of the tree.
export CCACHE_BASEDIR=$PWD

echo "== Formatting"
tools/format.sh --check

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

echo "== ThreadSanitizer (threaded parts)"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZSB_SANITIZE=thread -DZSB_THREADED_ONLY=ON
cmake --build build/tsan -j "$jobs"
ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L threaded

echo "== ThreadSanitizer (threads with Qt: the server road, the link, the main window, the program, the price-list loader, the picture preload)"
cmake -S . -B build/tsan-client -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZSB_SANITIZE=thread
cmake --build build/tsan-client -j "$jobs" \
    --target server_link_tests program_server_road_tests program_binary_tests \
    cable_procurement_panel_test picture_preload_test
TSAN_OPTIONS="$TSAN_OPTIONS:ignore_noninstrumented_modules=1:suppressions=$PWD/tests/client/tsan_qt.supp" \
    ctest --test-dir build/tsan-client --output-on-failure -j 2 -L qt_threaded

echo "== Fuzz targets and benchmarks (clang)"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZSB_FUZZERS=ON -DZSB_BENCHMARKS=ON
cmake --build build/fuzz -j "$jobs" --target fuzzers benchmarks calculator_digits
ctest --test-dir build/fuzz --output-on-failure -j "$jobs" -L fuzz

echo "== The build users run (RelWithDebInfo, as tools/run.sh makes it)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "== The same digits from GCC and clang, both optimised"
build/release/bin/calculator_digits --count 10000 >build/release/digits.txt
build/fuzz/bin/calculator_digits --count 10000 >build/fuzz/digits.txt
if ! cmp -s build/release/digits.txt build/fuzz/digits.txt; then
    echo "GCC and clang show other digits (GCC first, clang second):"
    diff build/release/digits.txt build/fuzz/digits.txt | head -n 20
    exit 1
fi
echo "$(wc -l <build/release/digits.txt) cases alike"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZSB_SANITIZE=address,undefined
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs" -LE fuzz
