#!/usr/bin/env bash
# Builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
python3 scripts/check-layers.py --self-test
python3 scripts/check-layers.py
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
# The sanitizer run of the .xls reader first, so that CTest's summary closes the output.
bash scripts/asan-xls.sh
ctest --preset default -j "$(nproc)"
