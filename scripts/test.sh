#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test;
# the fuzz targets are built by clang in a tree of their own and run briefly as tests too, and the
# benchmarks are built in a Release tree and each run briefly, so that none rots unseen.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
BUILD="${BUILD_DIR:-$ROOT/build/test}"
FUZZ_BUILD="${FUZZ_BUILD_DIR:-$ROOT/build/fuzz}"
BENCH_BUILD="${BENCH_BUILD_DIR:-$ROOT/build/bench}"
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
# GCC 12 reports false -Wrestrict overlaps inside std::string at -O3; every other warning stays an error.
cmake -S "$ROOT" -B "$BENCH_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCASINO_WERROR=ON \
  -DCMAKE_CXX_FLAGS=-Wno-restrict -DCASINO_TESTS=OFF -DCASINO_BENCH=ON -DCASINO_FUZZ=OFF >/dev/null
cmake --build "$BENCH_BUILD" -j "$JOBS"
bash "$ROOT/scripts/bench-smoke.sh" "$BENCH_BUILD"
