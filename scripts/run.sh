#!/usr/bin/env bash
# Sets up, builds the programs in Release, installs them for the current user
# (install.sh: program folder, links in ~/.local/bin, menu entries, icons) and
# starts the editor. Arguments are passed to the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build-release Release Delvor_Eingabe Delvor Delvor_Online Delvor_Memo
bash scripts/install.sh build-release
PREFIX="${DELVOR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/Zuvrigs-Delvor}"
exec "$PREFIX/Delvor_Eingabe" "$@"
