#!/usr/bin/env bash
# Sets up, builds an optimised program and starts it on the bundled sample map.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/bin/velm "$@"
