#!/usr/bin/env bash
# Installs dependencies, builds and runs the main job against an embedded SQLite database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j"$(nproc)" --target korva-host
db="${1:-build/demo.db}"
./build/hostsim/korva-host init "$db"
./build/hostsim/korva-host sql "$db" "SELECT 'Korva' AS SISTEMA, NVL(NULL, 'ok') AS SITUACAO FROM DUAL"
