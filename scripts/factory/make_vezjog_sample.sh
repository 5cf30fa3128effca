#!/usr/bin/env bash
# Writes the overlay test map resources/tests/adatok/vezjog_teszt.velm through the program's map
# writer (tests/exchange/uFactorySamplesTest.cpp, VezjogMap). Needs a built tree (VELM_BUILD,
# build/release by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VELM_BUILD:-build/release}"
VELM_WRITE_SAMPLES="$root/resources/tests/adatok" \
  "$root/$build/bin/velm_tests_exchange" --gtest_filter='FactorySamples.DISABLED_WriteVezjogSample' --gtest_also_run_disabled_tests
