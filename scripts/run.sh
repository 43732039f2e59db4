#!/usr/bin/env bash
# Sets up, builds, installs the four programs into one per-user program folder
# outside the source tree (their data folder "Daten" lies beside them there, so
# a rebuild or "git clean" never touches it) and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
PREFIX="${DELVOR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/Zuvrigs-Delvor}"
cmake --install build --prefix "$PREFIX" >/dev/null
mkdir -p "$PREFIX/Daten"
for f in data/*.dci; do
  [ -e "$f" ] || continue
  [ -e "$PREFIX/Daten/$(basename "$f")" ] || cp "$f" "$PREFIX/Daten/"
done
exec "$PREFIX/Delvor_Eingabe" "$@"
