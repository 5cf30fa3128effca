#!/usr/bin/env bash
# Writes the control-survey test map resources/tests/adatok/2_2120_2026_mervaz.velm through the
# program's map writer (tests/exchange/uControlSurveySampleTest.cpp, MervazMap). Needs a built
# tree (VELM_BUILD, build/release by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VELM_BUILD:-build/release}"
VELM_WRITE_SAMPLES="$root/resources/tests/adatok" \
  "$root/$build/bin/velm_tests_exchange" --gtest_filter='FactorySamples.DISABLED_WriteMervazSample' --gtest_also_run_disabled_tests
