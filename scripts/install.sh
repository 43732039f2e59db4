#!/usr/bin/env bash
# Installs the four programs of a build for the current user, like a desktop
# program: stripped executables and their files in the program folder, links in
# ~/.local/bin, menu entries and icons in the XDG data folder. Every file put
# anywhere is listed in the program folder's "Installation.lst", which
# uninstall.sh reads. The data folder "Daten" beside the programs is the
# user's: it is created, filled with the calendar files it lacks, and never
# listed.
#   install.sh BUILD_DIR
# Folders: DELVOR_HOME (program folder), XDG_DATA_HOME, HOME.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="$(cd "${1:?Aufruf: install.sh BUILD_DIR}" && pwd)"

DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}"
PREFIX="${DELVOR_HOME:-$DATA_HOME/Zuvrigs-Delvor}"
BIN_HOME="$HOME/.local/bin"
APPS="$DATA_HOME/applications"
ICONS="$DATA_HOME/icons/hicolor/scalable/apps"
LISTE="$PREFIX/Installation.lst"

mkdir -p "$PREFIX" "$BIN_HOME" "$APPS" "$ICONS"
PREFIX="$(cd "$PREFIX" && pwd)"
LISTE="$PREFIX/Installation.lst"
neu="$(mktemp)"
trap 'rm -f "$neu"' EXIT

cmake --install "$BUILD_DIR" --prefix "$PREFIX" --strip >/dev/null
cat "$BUILD_DIR/install_manifest.txt" >>"$neu"
echo >>"$neu"

# A new user starts with an empty appointment list and the holiday calendar;
# files already in the data folder are never replaced.
mkdir -p "$PREFIX/Daten"
for f in data/*.dci data/Delvor.vrd; do
  [ -e "$f" ] || continue
  [ -e "$PREFIX/Daten/$(basename "$f")" ] || cp "$f" "$PREFIX/Daten/"
done

# A path inside a quoted Exec argument: \ " ` $ get a backslash, and the
# desktop file's own escaping doubles every backslash.
exec_pfad() {
  local p="$1"
  p="${p//\\/\\\\}"; p="${p//\"/\\\"}"; p="${p//\`/\\\`}"; p="${p//\$/\\\$}"
  p="${p//\\/\\\\}"
  printf '"%s"' "$p"
}

# program file | arguments of the menu entry | icon and entry name | menu name | comment
# The output from the menu is asked for: "/n" passes the once-a-day gate,
# which a plain start (at login) keeps.
while IFS='|' read -r datei argumente kennung name kommentar; do
  ln -sfn "$PREFIX/$datei" "$BIN_HOME/$datei"
  echo "$BIN_HOME/$datei" >>"$neu"
  cp "data/icons/$kennung.svg" "$ICONS/zuvrigs-$kennung.svg"
  echo "$ICONS/zuvrigs-$kennung.svg" >>"$neu"
  eintrag="$APPS/zuvrigs-$kennung.desktop"
  cat >"$eintrag" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.0
Name=$name
GenericName=Terminplaner
Comment=$kommentar
Exec=$(exec_pfad "$PREFIX/$datei")${argumente:+ $argumente}
Path=$PREFIX
Icon=zuvrigs-$kennung
Terminal=false
Categories=Office;Calendar;
Keywords=Termine;Kalender;Erinnerung;Geburtstag;
DESKTOP
  echo "$eintrag" >>"$neu"
done <<'TABELLE'
Delvor_Eingabe||delvor-eingabe|Delvor Eingabe|Termine mit Wiederholungen und Formeln erfassen, bearbeiten und drucken
Delvor|/n|delvor-ausgabe|Delvor Ausgabe|Die heute fälligen Meldungen mit Feiertagen, Sonne und Mond anzeigen
Delvor_Online||delvor-online|Delvor Onlineausgabe|Die heutigen Termine zu ihrer Uhrzeit melden
Delvor_Memo||delvor-memo|Delvor Memo|Die Ausgabe zu einer Uhrzeit oder alle paar Stunden starten
TABELLE

# Files of an earlier installation stay listed until uninstalled.
[ -f "$LISTE" ] && cat "$LISTE" >>"$neu"
sort -u "$neu" | grep -v '^$' >"$LISTE.neu"
mv "$LISTE.neu" "$LISTE"

echo "Installiert in $PREFIX (Daten: $PREFIX/Daten)"
