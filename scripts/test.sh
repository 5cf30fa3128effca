#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/format.sh --check
python3 scripts/check_layers.py
jobs=${VELM_JOBS:-$(nproc)}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
VELM_JOBS="$jobs" python3 scripts/clang_check.py build/asan/compile_commands.json
# Every test runs as on a surveyor's desktop: the Hungarian locale, given by LANG alone.
for v in $(compgen -e | grep '^LC_' || true); do unset "$v"; done
LANG=hu_HU.UTF-8 ctest --preset asan -j "$jobs" --output-on-failure "$@"
