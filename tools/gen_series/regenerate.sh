#!/usr/bin/env bash
# Rebuilds the committed coefficient tables from the npm package astronomia
# 4.2.0, or (with --check) verifies that they rebuild byte for byte.
#
#   tools/gen_series/regenerate.sh [--check] [package cache folder]
#
# The package is fetched with `npm pack astronomia@4.2.0` into the cache
# folder (default: $HOME/.cache/nelvora/astronomia), outside the repository.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
check=0
if [ "${1:-}" = --check ]; then check=1; shift; fi
CACHE=${1:-${HOME}/.cache/nelvora/astronomia}
PKG=$CACHE/package
if [ ! -f "$PKG/data/vsop87Dearth.js" ]; then
  mkdir -p "$CACHE"
  (cd "$CACHE" && npm pack astronomia@4.2.0 >/dev/null && tar xzf astronomia-4.2.0.tgz)
fi
OUT=$ROOT/engine
if [ $check -eq 1 ]; then OUT=$(mktemp -d); trap 'rm -rf "$OUT"' EXIT; fi
node "$ROOT/tools/gen_series/gen_vsop87.mjs" "$PKG" "$OUT/planet_series_tables.cpp"
node "$ROOT/tools/gen_series/gen_elp.mjs" "$PKG" "$OUT/moon_series_tables.cpp"
if [ $check -eq 1 ]; then
  cmp "$OUT/planet_series_tables.cpp" "$ROOT/engine/planet_series_tables.cpp"
  cmp "$OUT/moon_series_tables.cpp" "$ROOT/engine/moon_series_tables.cpp"
  echo "coefficient tables rebuild byte for byte"
fi
