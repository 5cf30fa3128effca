#!/usr/bin/env bash
# Writes the ITR sample drawing resources/tests/adatok/itr_meresi_vazlat.ibn with the test-side
# ITR writer (tests/exchange/ItrSampleDrawing.h). Needs a built asan tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
VELM_WRITE_SAMPLES="$root/resources/tests/adatok" \
  "$root/build/asan/bin/velm_tests_exchange" --gtest_filter='FactorySamples.DISABLED_WriteItrSample' --gtest_also_run_disabled_tests
