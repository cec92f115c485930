#!/usr/bin/env bash
# Writes chart/constellation_bands.cpp: the constellation band table on the
# B1875.0 equator (357 strips, northern first), from the stellarium-data
# package's copy of it. Constellations are numbered 1..88 in the alphabetical
# order of their Latin names. Run once after an update of the package:
#   tools/gen_tables/gen_constellation_bands.sh ~/.cache/nelvora-sources/root > chart/constellation_bands.cpp
set -euo pipefail
root=${1:?usage: gen_constellation_bands.sh SOURCES_ROOT}
names=$root/usr/share/stellarium/skycultures/western/constellation_names.eng.fab
spans=$root/usr/share/stellarium/data/constellations_spans.dat
numbers=$(mktemp)
trap 'rm -f "$numbers"' EXIT
# Abbreviation and number, numbered by the Latin name with accents folded.
awk -F'\t' '!/^#/ && NF >= 2 { n = $2; gsub(/"/, "", n); gsub(/ö/, "o", n); print tolower(n) "\t" $1 }' "$names" |
  LC_ALL=C sort | awk -F'\t' '{ print tolower($2) "\t" NR }' > "$numbers"
[ "$(wc -l < "$numbers")" -eq 88 ] || { echo "expected 88 constellations" >&2; exit 1; }
cat <<'HEAD'
// The constellation band table on the B1875.0 equator: right ascension from
// and to (hours), the lower declination (degrees) and the constellation
// number 1..88 (alphabetical by Latin name), northern strips first.
// Made by tools/gen_tables/gen_constellation_bands.sh from stellarium-data.
#include "chart/identify.h"

namespace {

constexpr std::array<CConstellationBand, 357> kBands = {{
HEAD
awk -v numbers="$numbers" '
  BEGIN { while ((getline l < numbers) > 0) { split(l, f, "\t"); num[f[1]] = f[2] } }
  function hours(s,   p) { split(s, p, ":"); return p[1] + p[2] / 60 + p[3] / 3600 }
  function degrees(s,   p, d) { split(s, p, ":"); d = (s ~ /^-/) ? -1 : 1; return p[1] + d * p[2] / 60 }
  !/^#/ && NF == 4 {
    c = num[tolower($4)]; if (c == "") { print "unknown " $4 > "/dev/stderr"; exit 1 }
    printf "    {%.6ff, %.6ff, %.4ff, %d},\n", hours($1), hours($2), degrees($3), c; n++ }
  END { if (n != 357) { print "expected 357 bands, got " n > "/dev/stderr"; exit 1 } }' "$spans"
cat <<'TAIL'
}};

}  // namespace

const std::array<CConstellationBand, 357> &ConstellationBands() { return kBands; }
TAIL
