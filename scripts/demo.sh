#!/usr/bin/env bash
# Builds qzdemo and qzdesk, writes the demo installation and runs the main job on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
# Only the two programs the main job runs, not the tests and benchmarks.
cmake --build --preset default -j "$(nproc)" --target qzdemo qzdesk
root="${QZ_ROOT:-$PWD/demo-root}"
if [ -x build/default/demo/qzdemo ]; then
  build/default/demo/qzdemo --root "$root"
else
  echo "The demo installation builder is not built yet."
  exit 1
fi
# Ship Orders run on the demo company through the desktop: load, tick, process, summary.
QZ_PASSWORD="${QZ_DEMO_PASSWORD:-Demo-61A}" build/default/desktop/qzdesk run --root "$root" \
  --company SAMLTD --user ADMIN --ui QZ6101 --script demo/shiporders.qzs
echo "Run log:"
find "$root/SharedData/Company/SAMLTD" -name 'ShipOrders*.log' -print
