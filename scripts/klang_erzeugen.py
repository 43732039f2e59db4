#!/usr/bin/env python3
"""Writes data/Delvor_Online.wav, the short chime of the online reminder.

Two bell-like notes (E6 then B5, each a sum of a few partials with an
exponential decay), 16-bit mono at 22050 Hz, about 0.9 seconds. Only the
standard library is used, so the result is the same on every machine.

    python3 scripts/klang_erzeugen.py [TARGET]
"""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
# (start in seconds, fundamental in Hz)
NOTEN = [(0.0, 1318.51), (0.18, 987.77)]
# (multiple of the fundamental, relative amplitude, decay per second)
PARTIALE = [(1.0, 1.0, 5.0), (2.0, 0.35, 8.0), (3.0, 0.12, 12.0)]
DAUER = 0.9
LAUTSTAERKE = 0.35


def probe(t: float) -> float:
    wert = 0.0
    for beginn, grund in NOTEN:
        dt = t - beginn
        if dt < 0:
            continue
        anschlag = min(1.0, dt / 0.004)  # a short attack avoids a click
        for faktor, amplitude, abklingen in PARTIALE:
            wert += anschlag * amplitude * math.exp(-abklingen * dt) * math.sin(2 * math.pi * grund * faktor * dt)
    # A fade over the last 50 ms ends at silence.
    rest = DAUER - t
    if rest < 0.05:
        wert *= max(0.0, rest / 0.05)
    return wert


def main() -> int:
    ziel = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "Delvor_Online.wav"
    n = int(RATE * DAUER)
    werte = [probe(i / RATE) for i in range(n)]
    spitze = max(abs(w) for w in werte) or 1.0
    daten = b"".join(struct.pack("<h", int(round(w / spitze * LAUTSTAERKE * 32767))) for w in werte)
    neu = ziel.with_name(ziel.name + ".neu")
    with wave.open(str(neu), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(daten)
    neu.replace(ziel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
