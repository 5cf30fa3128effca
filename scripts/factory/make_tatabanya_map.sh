#!/usr/bin/env bash
# Writes resources/tests/adatok/terkepi_kivagat_Tatabanya_bt_3100.velm, the map that opening the
# 3100 GML sample gives, through the map writer. Takes the asan tree's exchange tests, the release
# tree's when there is no asan build.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="$root/build/asan/bin/velm_tests_exchange"
[ -x "$tests" ] || tests="$root/build/release/bin/velm_tests_exchange"
VELM_WRITE_SAMPLES="$root/resources/tests/adatok" \
  "$tests" --gtest_filter='FactorySamples.DISABLED_WriteTatabanya3100Map' --gtest_also_run_disabled_tests
