#!/usr/bin/env bash
# Builds the program and the demo data, then starts it on the demo aliases.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export WREN_ALIASES="${WREN_ALIASES:-$PWD/build/demo-data/aliases.ini}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start this from a desktop session (or under xvfb-run)." >&2
  echo "The command-line runner works without one, for example:" >&2
  echo "  build/cli/wren-query run demo/orders-by-customer.wqf --format table --limit 10" >&2
  exit 1
fi
exec build/app/wren-query-editor "$@"
