#!/usr/bin/env bash
# Removes what install.sh put in place, as listed in the program folder's
# "Installation.lst": programs, links, menu entries, icons. The data folder,
# the settings and anything else not listed stay.
# Folders: DELVOR_HOME (program folder), XDG_DATA_HOME, HOME.
set -euo pipefail
DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}"
PREFIX="${DELVOR_HOME:-$DATA_HOME/Zuvrigs-Delvor}"
LISTE="$PREFIX/Installation.lst"
if [ ! -f "$LISTE" ]; then
  echo "Keine Installation in $PREFIX gefunden." >&2
  exit 1
fi
mapfile -t dateien <"$LISTE"
for f in "${dateien[@]}"; do
  [ -n "$f" ] || continue
  if [ -L "$f" ] || [ -f "$f" ]; then rm -f -- "$f"; fi
done
rm -f -- "$LISTE"
# Folders inside the program folder that only held our files go too; the
# program folder itself stays while the data folder (or anything else) is in it.
for f in "${dateien[@]}"; do
  d="$(dirname -- "$f")"
  while [ "${d#"$PREFIX"/}" != "$d" ] && rmdir -- "$d" 2>/dev/null; do d="$(dirname -- "$d")"; done
done
rmdir -- "$PREFIX" 2>/dev/null || true
echo "Entfernt. Daten und Einstellungen sind geblieben."
