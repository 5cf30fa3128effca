#!/usr/bin/env bash
# Writes the fill-level sample map resources/tests/adatok/szin_keredes.velm with its generator
# (tests/support/FillLevelSampleMap.h). Takes the asan tree's render tests, the release tree's when
# there is no asan build.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="$root/build/asan/bin/velm_tests_render"
[ -x "$tests" ] || tests="$root/build/release/bin/velm_tests_render"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" VELM_WRITE_SAMPLES="$root/resources/tests/adatok" \
  "$tests" --gtest_filter='FillLevelSample.DISABLED_WriteFillLevelSample' --gtest_also_run_disabled_tests
