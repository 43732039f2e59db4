#!/usr/bin/env python3
"""Writes data/Orte.Lst from data/Orte-dezimal.Lst.

The source holds latitude and longitude in decimal degrees (50.94 = 50.94°);
the sun reads NordBreite and OstLänge as degrees.minutes (50.56 = 50° 56'),
so the shipped list holds that form: the minutes rounded to whole minutes,
two digits after the point. Comment lines (";") and names stay as they are;
the comment about the number form is rewritten. Both files are Windows-1252
with CR LF.

    python3 scripts/orte_umrechnen.py [SOURCE [TARGET]]
"""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
KOMMENTAR_ALT = "Dezimalpunkt. Koordinaten der Stadtmitte, auf 0.01 Grad gerundet"
KOMMENTAR_NEU = "Grad.Minuten (50.56 = 50° 56'), Dezimalpunkt. Stadtmitte, auf ganze Minuten gerundet"


def grad_minuten(text: str) -> str:
    """Decimal degrees as degrees.minutes with two-digit whole minutes."""
    wert = float(text)
    vorzeichen = "-" if wert < 0 else ""
    minuten_gesamt = round(abs(wert) * 60)
    grad, minuten = divmod(minuten_gesamt, 60)
    return f"{vorzeichen}{grad}.{minuten:02d}"


def felder(zeile: str) -> list[str]:
    """Splits at ";" outside double quotes."""
    teile, aktuell, in_anf = [], "", False
    for z in zeile:
        if z == '"':
            in_anf = not in_anf
        if z == ";" and not in_anf:
            teile.append(aktuell)
            aktuell = ""
        else:
            aktuell += z
    teile.append(aktuell)
    return teile


def umrechnen(zeilen: list[str]) -> list[str]:
    aus = []
    for zeile in zeilen:
        if zeile.startswith(";") or not zeile.strip():
            aus.append(zeile.replace(KOMMENTAR_ALT, KOMMENTAR_NEU) if zeile.startswith(";") else zeile)
            continue
        f = felder(zeile)
        if len(f) < 4:
            aus.append(zeile)
            continue
        f[1] = grad_minuten(f[1])
        f[2] = grad_minuten(f[2])
        aus.append(";".join(f))
    return aus


def main() -> int:
    quelle = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "data" / "Orte-dezimal.Lst"
    ziel = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "data" / "Orte.Lst"
    zeilen = quelle.read_bytes().decode("cp1252").replace("\r\n", "\n").split("\n")
    if zeilen and zeilen[-1] == "":
        zeilen.pop()
    text = "\r\n".join(umrechnen(zeilen)) + "\r\n"
    neu = ziel.with_name(ziel.name + ".neu")
    neu.write_bytes(text.encode("cp1252"))
    neu.replace(ziel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
