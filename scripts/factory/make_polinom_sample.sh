#!/usr/bin/env bash
# Writes the transformation window's runaway parameter file resources/tests/adatok/polinom_5.velmt
# with its generator (tests/exchange/uSelfTestMapsTest.cpp). Takes the asan tree's exchange tests,
# the release tree's when there is no asan build.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="$root/build/asan/bin/velm_tests_exchange"
[ -x "$tests" ] || tests="$root/build/release/bin/velm_tests_exchange"
VELM_WRITE_SAMPLES="$root/resources/tests/adatok" \
  "$tests" --gtest_filter='FactorySamples.DISABLED_WritePolynomial5' --gtest_also_run_disabled_tests
