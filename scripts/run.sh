#!/usr/bin/env bash
# Sets up, builds an optimised program and starts it; without arguments on the bundled sample map.
# Only the program and the factory data beside it are built: the tests and benchmarks are the
# test command's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${VELM_JOBS:-$(nproc)}" --target velm velm_resources
if [ "$#" -eq 0 ]; then set -- examples/minta.velm; fi
exec build/release/bin/velm "$@"
