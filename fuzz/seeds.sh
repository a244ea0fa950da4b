#!/bin/sh
# Writes the fuzz target's seeds into DIR: a tiny file for each of the ten readers and, when
# KORVA_HOST is given, the returns its simulated banks write for the demo payments (whole records
# of every layout). The first byte of a seed picks its reader: ReturnsFuzz.cpp takes it modulo 10,
# in the order of the list below.
# Usage: fuzz/seeds.sh DIR [KORVA_HOST]
set -eu
dir=$1
host=${2:-}
leitores="bradesco bradescocnab240 cnab240 brasil hsbc itau real unibanco santander safra"
mkdir -p "$dir"
# The byte as a three-digit octal escape, so that no digit after it is read into the escape.
byte() { printf "\\$(printf %03o "$1")"; }
i=0
for leitor in $leitores; do
  { byte $i; printf '001000000000000000000000000000000000000000000\r\n0010001300000000000000000000D1\r\n'; } > "$dir/seed-$leitor"
  i=$((i + 1))
done
if [ -n "$host" ] && [ -x "$host" ]; then
  demo=$(mktemp -d)
  QT_QPA_PLATFORM=offscreen "$host" demo "$demo/demo.db" > "$demo/out.txt" 2>&1 || true
  i=0
  for leitor in $leitores; do
    grep "lido por ex_processar_retorno_${leitor}:" "$demo/out.txt" | sed 's/^Retorno simulado \(.*\), lido por.*/\1/' |
      while read -r ret; do
        { byte $i; cat "$ret"; } > "$dir/demo-$leitor-$(basename "$ret")"
      done
    i=$((i + 1))
  done
  rm -rf "$demo"
fi
