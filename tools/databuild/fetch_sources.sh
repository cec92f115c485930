#!/usr/bin/env bash
# Fetches the public-data packages the data builder reads, unpacked into a
# cache folder outside the build tree. Nothing is installed: each Debian
# package is downloaded with apt-get download and unpacked with dpkg-deb -x.
# A package already unpacked is not fetched again. A package that cannot be
# fetched is reported and skipped; the builder then leaves out what needs it.
#
#   fetch_sources.sh CACHE_DIR
set -uo pipefail

CACHE=${1:?usage: fetch_sources.sh CACHE_DIR}
PACKAGES=(stellarium-data kstars-data marble-qt-data xplanet previsat gpredict swe-basic-data tzdata)
mkdir -p "$CACHE/deb" "$CACHE/root"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

updated=0
status=0
for p in "${PACKAGES[@]}"; do
  stamp=$CACHE/root/.$p.unpacked
  [ -f "$stamp" ] && continue
  cd "$CACHE/deb" || exit 1
  rm -f "${p}"_*.deb
  if ! apt-get download -q "$p" >/dev/null 2>&1; then
    if [ $updated -eq 0 ]; then
      # A fresh machine has no package lists yet.
      as_root apt-get update -qq >/dev/null 2>&1 || true
      updated=1
    fi
    if ! apt-get download -q "$p" >/dev/null 2>&1; then
      echo "fetch_sources: cannot download the package $p; its data are left out" >&2
      status=1
      continue
    fi
  fi
  deb=$(ls "${p}"_*.deb 2>/dev/null | head -1)
  if [ -z "$deb" ] || ! dpkg-deb -x "$deb" "$CACHE/root"; then
    echo "fetch_sources: cannot unpack $p ($deb); its data are left out" >&2
    status=1
    continue
  fi
  echo "$deb" > "$stamp"
  rm -f "$deb"
done
exit $status
