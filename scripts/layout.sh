#!/usr/bin/env bash
# layout.sh <build dir> <program folder>: the program beside its Dane, SZABLONY, TEMP,
# Help and POMOC folders; the delivered database is created only when Dane has none.
set -euo pipefail
build=$1
dest=$2
mkdir -p "$dest"/{Dane,SZABLONY/DOKUMENTY,TEMP,Help,POMOC}
cp -f "$build/veskarin" "$dest/"
if [ -d resources ]; then
  cp -rf resources/. "$dest/"
fi
if [ -x "$build/veskarin-deliver" ]; then
  "$build/veskarin-deliver" "$dest/Dane"
fi
