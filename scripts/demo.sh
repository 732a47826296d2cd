#!/usr/bin/env bash
# Builds the module and runs it with the local lobby standing in for the host app.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
BUILD="${BUILD_DIR:-$ROOT/build/release}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
DATA="${CASINO_DATA_DIR:-$ROOT/build/demo-data}"
mkdir -p "$DATA"
# The local CDN: every bundle packed from content/bundles/<name>/ and a manifest listing them.
CDN="$BUILD/demo-cdn"
rm -rf "$CDN"
"$BUILD/apps/bundle-packer/bundle-packer" --cdn "$ROOT/content/bundles" "$CDN" >/dev/null
# The local lobby stands in for the host: the CDN above, stored load messages, replies and demo
# scripts from content/resources. Pass --keep-running to keep the module going after the tour, or
# --window to watch it in a window and play on after the tour (headless, PNGs of what it showed go
# to build/demo-shots/).
"$BUILD/apps/casino-demo/casino-demo" --content "$ROOT/content" --data "$DATA" --cdn "$CDN" \
  --shots "$ROOT/build/demo-shots" "$@"
