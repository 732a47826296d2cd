#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test;
# the fuzz targets are built by clang in a tree of their own and run briefly as tests too.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
BUILD="${BUILD_DIR:-$ROOT/build/test}"
FUZZ_BUILD="${FUZZ_BUILD_DIR:-$ROOT/build/fuzz}"
JOBS="$(nproc)"
# Paths relative to the checkout, so that ccache serves clean clones made elsewhere.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
if ls "$ROOT"/fuzz/*.cpp >/dev/null 2>&1; then
  cmake -S "$ROOT" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DCASINO_SANITIZE=ON -DCASINO_FUZZ=ON -DCASINO_TESTS=OFF -DCASINO_BENCH=OFF \
    -DCASINO_APPS=OFF >/dev/null
  cmake --build "$FUZZ_BUILD" -j "$JOBS"
  FUZZ_ARG="-DCASINO_FUZZ_BINARIES=$FUZZ_BUILD"
else
  FUZZ_ARG="-DCASINO_FUZZ_BINARIES="
fi
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCASINO_SANITIZE=ON -DCASINO_WERROR=ON \
  -DCASINO_BENCH=OFF "$FUZZ_ARG" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
cd "$BUILD"
ctest --output-on-failure -j "$JOBS" --timeout 900
