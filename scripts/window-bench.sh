#!/usr/bin/env bash
# Ship Orders in the offscreen Qt window against headless on a demo of ORDERS orders (20,000 by
# default): writes two demo installations with qzdemo and runs bench_window on them.
# Usage: scripts/window-bench.sh [ORDERS] [BUILD_DIR]   (BUILD_DIR: build/release)
set -euo pipefail
orders="${1:-20000}"
build="${2:-build/release}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/demo/qzdemo" --root "$work/headless" --scale "$orders" >/dev/null
"$build/demo/qzdemo" --root "$work/window" --scale "$orders" >/dev/null
export QZ_PASSWORD="${QZ_DEMO_PASSWORD:-Demo-61A}"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_window" "$work/headless" "$work/window"
