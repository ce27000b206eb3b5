#!/usr/bin/env bash
# Sets up, builds optimised and runs the host program with the arguments given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNOLIX_TESTS=OFF -DVARNOLIX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

host="$build/varnolix_host"
if [ ! -x "$host" ]; then
  echo "usage: scripts/run.sh VERB FILE...   (the host program is not built yet)"
  exit 0
fi
exec "$host" "$@"
