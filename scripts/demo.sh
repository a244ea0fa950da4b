#!/usr/bin/env bash
# Installs dependencies, builds the library and its stand-in host, and runs the demonstration
# against an embedded SQLite database (created on the first run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DKORVA_WERROR=ON
cmake --build build -j"$(nproc)" --target korvafin korva-host
db="${1:-build/demo.db}"
./build/hostsim/korva-host demo "$db"
