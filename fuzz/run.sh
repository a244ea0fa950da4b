#!/bin/sh
# Builds the return readers' fuzz target with clang and libFuzzer and runs it for a bounded time.
# Usage: fuzz/run.sh [SECONDS]   (default 60; the corpus is kept in build-fuzz/corpus)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
# std::source_location (platform/core/Errors.h) needs clang 15 or later with libstdc++ 12.
cxx=""
for v in 19 18 17 16 15; do command -v clang++-$v >/dev/null && { cxx=clang++-$v; cc=clang-$v; break; }; done
if [ -z "$cxx" ]; then
  # Not part of the build's dependencies: only the fuzzer needs clang and its libFuzzer runtime.
  bash scripts/install-deps.sh --fuzz
  cxx=clang++-16; cc=clang-16
fi
CC=$cc CXX=$cxx cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target returns_fuzz -j"$(nproc)"
mkdir -p build-fuzz/corpus
# Seeds for every reader (fuzz/seeds.sh), with the demo's returns when the regular build has korva-host.
if [ -z "$(ls -A build-fuzz/corpus)" ]; then
  sh fuzz/seeds.sh build-fuzz/corpus build/hostsim/korva-host
fi
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp}"
exec build-fuzz/returns_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 build-fuzz/corpus
