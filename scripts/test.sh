#!/usr/bin/env bash
# Sets up, builds with the sanitizers and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVARNOLIX_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600

# The batch's worker threads under ThreadSanitizer: only the module's tests that run files on
# the worker pool, with four workers and with eight (tests that name their own count keep it).
tsan="$root/build/tsan"
cmake -S "$root" -B "$tsan" -DCMAKE_BUILD_TYPE=Debug -DVARNOLIX_TSAN=ON -DVARNOLIX_BENCH=OFF >/dev/null
cmake --build "$tsan" -j "$(nproc)" --target test_shellext
cd "$tsan"
# ThreadSanitizer cannot map its shadow memory under the wider address randomisation of newer
# kernels; without randomisation it always can.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  norandom=(setarch "$(uname -m)" -R)
fi
for workers in 4 8; do
  VARNOLIX_THREADS=$workers TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}" \
    "${norandom[@]}" ctest --output-on-failure -j "$(nproc)" --timeout 600 --no-tests=error \
      -R '^(FilePoolTest|FileBatchTest|FileBatchCommandTest|XmpNumbersTest|XmpThreadsTest|CommandTest|CommandFlushTest)\.'
done
