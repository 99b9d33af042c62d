#!/usr/bin/env bash
# Builds the workbook tests under AddressSanitizer and UBSan and runs the .xls ones: the crafted
# and damaged files (tests/data/office/damaged-xls) must be refused without any read outside
# their buffers.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan --target test_office -j "$(nproc)"
build/asan/tests/test_office --gtest_filter='*CraftedXls*:XlsStructure*:*DamagedXls*:*Biff*:*BadWorkbooks*:*Fixture*'
