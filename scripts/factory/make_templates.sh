#!/usr/bin/env bash
# Rewrites the generated factory templates and passes them through the template writer, so the
# shipped bytes are exactly what the program saves. Needs a built asan tree; then refresh the
# digests in resources/sablonok/gyari_valtozatok.txt (the factory data test names any missing one).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
python3 "$root/scripts/factory/templates.py" "$root/resources/sablonok"
VELM_NORMALIZE_TEMPLATES="$root/resources/sablonok" \
  "$root/build/asan/bin/velm_tests_model" --gtest_filter='FactoryTemplates.DISABLED_Normalize' --gtest_also_run_disabled_tests
# The digests to list (SHA-1 of the bytes without carriage returns).
for name in eing_28 dat tervezesi tarsashaz; do
  printf '%s  %s.velms\n' "$(tr -d '\r' < "$root/resources/sablonok/$name.velms" | sha1sum | cut -d' ' -f1)" "$name"
done
