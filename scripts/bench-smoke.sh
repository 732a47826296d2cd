#!/usr/bin/env bash
# Runs every benchmark program of a build tree once, briefly: a program that crashes, exits with an
# error or reports a benchmark's error fails the run. Figures from this run mean nothing.
set -euo pipefail
BUILD="${1:?usage: bench-smoke.sh <build tree>}"
shopt -s nullglob
programs=("$BUILD"/bench/bench_*)
if ((${#programs[@]} == 0)); then
  echo "bench-smoke: no benchmark programs in $BUILD/bench (is libbenchmark-dev installed?)" >&2
  exit 1
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
failed=()
for p in "${programs[@]}"; do
  [[ -x "$p" && -f "$p" ]] || continue
  start=$SECONDS
  if ! "$p" --benchmark_min_time=0.01 >"$log" 2>&1 || grep -q "ERROR OCCURRED" "$log"; then
    echo "bench-smoke: $(basename "$p") FAILED; its output ends:" >&2
    sed "/^\[info\]/d" "$log" | tail -n 30 >&2
    failed+=("$(basename "$p")")
  else
    echo "bench-smoke: $(basename "$p") ok ($((SECONDS - start)) s)"
  fi
done
if ((${#failed[@]})); then
  echo "bench-smoke: failed: ${failed[*]}" >&2
  exit 1
fi
