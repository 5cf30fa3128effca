#!/usr/bin/env bash
# Writes the rights-of-way sample maps resources/tests/adatok/vezjog_kimutatas.velm and
# vezjog_felosztas.velm with their generator (tests/rightsofway/VezjogSampleMaps.h). Takes the asan
# tree's rights-of-way tests, the release tree's when there is no asan build.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="$root/build/asan/bin/velm_tests_rightsofway"
[ -x "$tests" ] || tests="$root/build/release/bin/velm_tests_rightsofway"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" VELM_WRITE_SAMPLES="$root/resources/tests/adatok" \
  "$tests" --gtest_filter='VezjogSampleMaps.DISABLED_WriteVezjogSamples' --gtest_also_run_disabled_tests
