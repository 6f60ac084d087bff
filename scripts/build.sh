#!/usr/bin/env bash
# Installs what is missing, then configures and builds into ./build (kept
# between runs, so only what changed is rebuilt).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja
fi
cmake --build build -j2 "$@"
