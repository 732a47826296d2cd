#!/usr/bin/env bash
# Builds the module and runs it, driven by the local stand-in for the host.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
BUILD="${BUILD_DIR:-$ROOT/build/release}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
DATA="${CASINO_DATA_DIR:-$ROOT/build/demo-data}"
mkdir -p "$DATA"
"$BUILD/apps/casino-host/casino-host" --content "$ROOT/content" --data "$DATA" --frames 120 --dt 0.016667 "$@" </dev/null
