#!/usr/bin/env bash
# Builds everything, writes the demo installation and runs the main job on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
root="${QZ_ROOT:-$PWD/demo-root}"
if [ -x build/default/demo/qzdemo ]; then
  build/default/demo/qzdemo --root "$root"
else
  echo "The demo installation builder is not built yet."
fi
