#!/usr/bin/env bash
# Rewrites the E-ING sample map from the factory E-ING template and passes it once through the map
# writer, so the shipped bytes are what the program saves. Run it again after the template
# changes. Needs a built test tree: build/asan, or the one VELM_BUILD names.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VELM_BUILD:-$root/build/asan}"
sample="$root/examples/eing_minta.velm"
python3 "$root/scripts/factory/eing_sample.py" "$sample"
VELM_NORMALIZE_SAMPLE="$sample" "$build/bin/velm_tests_eing" \
  --gtest_filter='EingSampleMap.DISABLED_Normalize' --gtest_also_run_disabled_tests >/dev/null
