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
# Seeds: tiny files for every reader, plus, when the regular build has korva-host, the returns its
# simulated banks write for the demo payments (whole records of every layout), each prefixed with the
# byte that picks its reader.
if [ -z "$(ls -A build-fuzz/corpus)" ]; then
  for b in 0 1 2 3 4 5 6 7 8 9; do
    printf "\\$(printf %o "$b")001000000000000000000000000000000000000000000\r\n0010001300000000000000000000D1\r\n" > build-fuzz/corpus/seed$b
  done
  if [ -x build/hostsim/korva-host ]; then
    rm -rf build-fuzz/demo && mkdir -p build-fuzz/demo
    QT_QPA_PLATFORM=offscreen build/hostsim/korva-host demo build-fuzz/demo/demo.db > build-fuzz/demo/out.txt 2>&1 || true
    i=0
    for leitor in bradesco bradescocnab240 cnab240 brasil hsbc itau real unibanco santander safra; do
      grep "lido por ex_processar_retorno_${leitor}:" build-fuzz/demo/out.txt | sed 's/^Retorno simulado \(.*\), lido por.*/\1/' |
        while read -r ret; do
          { printf "\\$(printf %o "$i")"; cat "$ret"; } > "build-fuzz/corpus/demo-$leitor-$(basename "$ret")"
        done
      i=$((i + 1))
    done
  fi
fi
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp}"
exec build-fuzz/returns_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 build-fuzz/corpus
