#!/usr/bin/env bash
# Writes the self-test's E-ING maps resources/tests/adatok/onteszt_terkep.gml and
# onteszt_szomszed.gml with their generator (tests/exchange/SelfTestMaps.h). Takes the asan tree's
# exchange tests, the release tree's when there is no asan build.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="$root/build/asan/bin/velm_tests_exchange"
[ -x "$tests" ] || tests="$root/build/release/bin/velm_tests_exchange"
VELM_WRITE_SAMPLES="$root/resources/tests/adatok" \
  "$tests" --gtest_filter='FactorySamples.DISABLED_WriteSelfTestMaps' --gtest_also_run_disabled_tests
