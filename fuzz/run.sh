#!/bin/sh
# Builds the return readers' fuzz target with clang and libFuzzer and runs it for a bounded time.
# Usage: fuzz/run.sh [SECONDS]   (default 60; the corpus is kept in build-fuzz/corpus)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
# std::source_location (platform/core/Errors.h) needs clang 15 or later with libstdc++ 12.
cxx=""
for v in 19 18 17 16 15; do command -v clang++-$v >/dev/null && { cxx=clang++-$v; cc=clang-$v; break; }; done
[ -n "$cxx" ] || { echo "fuzz/run.sh: clang 15 or later is needed (clang-15 libclang-rt-15-dev)" >&2; exit 2; }
CC=$cc CXX=$cxx cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target returns_fuzz -j"$(nproc)"
mkdir -p build-fuzz/corpus
# Seeds: the return files of the tests' shapes are built by the fuzzer itself from these.
[ -n "$(ls -A build-fuzz/corpus)" ] || for b in 0 1 2 3 4 5 6 7 8 9; do
  printf "\\$(printf %o "$b")001000000000000000000000000000000000000000000\r\n0010001300000000000000000000D1\r\n" > build-fuzz/corpus/seed$b
done
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
exec build-fuzz/returns_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 build-fuzz/corpus
