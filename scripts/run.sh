#!/usr/bin/env bash
# Builds the program and the demo data, then starts it on the demo aliases.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
demo="$PWD/build/demo-data"
export WREN_ALIASES="${WREN_ALIASES:-$demo/aliases.ini}"
exec build/cli/wren-query sql demo/orders-by-customer.wqf
