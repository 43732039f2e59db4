#!/usr/bin/env bash
# Installs a build into a temporary home, checks what landed, removes it again.
#   test_installation.sh BUILD_DIR
set -euo pipefail
BUILD_DIR="$(cd "$1" && pwd)"
SKRIPTE="$(cd "$(dirname "$0")" && pwd)"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
export HOME="$T/home" XDG_DATA_HOME="$T/home/share" DELVOR_HOME="$T/home/programm"
unset XDG_CONFIG_HOME
mkdir -p "$HOME"
fehler() { echo "FEHLER: $*" >&2; exit 1; }

bash "$SKRIPTE/install.sh" "$BUILD_DIR" >/dev/null
for p in Delvor_Eingabe Delvor Delvor_Online Delvor_Memo; do
  [ -x "$DELVOR_HOME/$p" ] || fehler "$p fehlt"
  readelf -S "$DELVOR_HOME/$p" | grep -q '\.debug_info' && fehler "$p nicht gestrippt"
  readelf -S "$DELVOR_HOME/$p" | grep -q '\.symtab' && fehler "$p hat eine Symboltabelle"
  [ "$(readlink "$HOME/.local/bin/$p")" = "$DELVOR_HOME/$p" ] || fehler "Verweis auf $p fehlt"
done
# The link starts the program; without a session it ends with the message.
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$HOME/.local/bin/Delvor_Memo" 2>"$T/err"; then
  fehler "Delvor_Memo ohne Sitzung nicht beendet"
fi
grep -q "braucht eine grafische Sitzung" "$T/err" || fehler "Meldung fehlt: $(cat "$T/err")"

n=0
for d in "$XDG_DATA_HOME"/applications/zuvrigs-*.desktop; do
  desktop-file-validate "$d" || fehler "$d ungültig"
  grep -q '^Categories=Office;Calendar;$' "$d" || fehler "$d: Kategorien"
  icon="$(sed -n 's/^Icon=//p' "$d")"
  [ -s "$XDG_DATA_HOME/icons/hicolor/scalable/apps/$icon.svg" ] || fehler "Symbol $icon fehlt"
  n=$((n + 1))
done
[ "$n" -eq 4 ] || fehler "$n statt 4 Menüeinträge"
grep -q '^Name=Delvor Ausgabe$' "$XDG_DATA_HOME/applications/zuvrigs-delvor-ausgabe.desktop" || fehler "Name"
# The output from the menu passes the once-a-day gate with "/n"; the other
# entries start their program without arguments.
exec_zeile() { sed -n 's/^Exec=//p' "$XDG_DATA_HOME/applications/zuvrigs-$1.desktop"; }
[ "$(exec_zeile delvor-ausgabe)" = "\"$DELVOR_HOME/Delvor\" /n" ] || fehler "Ausgabe: Exec=$(exec_zeile delvor-ausgabe)"
for k in delvor-eingabe:Delvor_Eingabe delvor-online:Delvor_Online delvor-memo:Delvor_Memo; do
  [ "$(exec_zeile "${k%%:*}")" = "\"$DELVOR_HOME/${k#*:}\"" ] || fehler "${k%%:*}: Exec=$(exec_zeile "${k%%:*}")"
done
[ -d "$HOME/.config/autostart" ] && fehler "Autostart angelegt"
[ -f "$DELVOR_HOME/Daten/Feiertag.dci" ] || fehler "Feiertag.dci fehlt"
head -c 11 "$DELVOR_HOME/Daten/Delvor.vrd" | grep -q '^\.\.Delvorin $' || fehler "leere Termindatei fehlt"
[ -s "$DELVOR_HOME/Tipps.Bot" ] || fehler "Tipps.Bot fehlt"
[ "$(head -c 4 "$DELVOR_HOME/Delvor_Online.wav")" = "RIFF" ] || fehler "Delvor_Online.wav fehlt"

# A second install over the first is fine; then the user's data stay on removal.
echo "Termin" >"$DELVOR_HOME/Daten/Delvor.vrd"
bash "$SKRIPTE/install.sh" "$BUILD_DIR" >/dev/null
[ "$(cat "$DELVOR_HOME/Daten/Delvor.vrd")" = "Termin" ] || fehler "Termindatei überschrieben"
mkdir -p "$HOME/.config/Zuvrigs-Zovaderov" && echo "[Delvor]" >"$HOME/.config/Zuvrigs-Zovaderov/Zuvrig.ini"
bash "$SKRIPTE/uninstall.sh" >/dev/null
[ -f "$DELVOR_HOME/Daten/Delvor.vrd" ] || fehler "Daten gelöscht"
[ -f "$DELVOR_HOME/Daten/Feiertag.dci" ] || fehler "Kalenderdatei gelöscht"
[ -f "$HOME/.config/Zuvrigs-Zovaderov/Zuvrig.ini" ] || fehler "Einstellungen gelöscht"
rest="$(find "$T/home" -type f -o -type l | grep -v -e '/Daten/' -e '/Zuvrigs-Zovaderov/' || true)"
[ -z "$rest" ] || fehler "Übrig geblieben: $rest"
echo "Installation, Menüeinträge und Entfernen in Ordnung"
