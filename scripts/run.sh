#!/usr/bin/env bash
# Sets up, builds an optimised program and starts it; without arguments on the bundled sample map.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ "$#" -eq 0 ]; then set -- examples/minta.velm; fi
exec build/release/bin/velm "$@"
