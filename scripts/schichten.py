#!/usr/bin/env python3
"""Checks the layers of the platform and the common library.

Lists each file's project includes and fails on
  - an include from a lower layer up to a higher one,
  - a circle of includes between modules (a module is X.h with X.cpp),
  - with --build DIR: a symbol a layer's library needs that only a higher
    layer's library defines (a declaration below, its definition above),
  - a program of ours whose main() does not join the layers first
    (SchichtenVerbinden, directly or through the program or test start).

  schichten.py [--liste] [--build BUILD_DIR]
"""
import argparse
import os
import re
import subprocess
import sys

WURZEL = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

# Bottom first; a file may include its own layer and those below it.
SCHICHTEN = [
    ('platform', 'delvor_platform'),
    ('common/grund', 'delvor_common_grund'),
    ('common/einstellungen', 'delvor_common_einstellungen'),
    ('common/protokoll', 'delvor_common_protokoll'),
    ('common/dienste', 'delvor_common_dienste'),
    ('platform/ui', 'delvor_platform_ui'),
    ('common/ui', 'delvor_common_ui'),
]

# What a main() calls so that the hooks of the lower layers are in place.
VERBINDER = ('SchichtenVerbinden', 'ProgrammrahmenEinrichten', 'TestProzessVorbereiten')

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def dateien(ordner):
    pfad = os.path.join(WURZEL, ordner)
    return sorted(f for f in os.listdir(pfad) if f.endswith(('.h', '.cpp')))


def aufloesen(datei_ordner, name, rang, wo):
    """The layer index of an included file, or None when it is not ours."""
    if '/' in name:
        ziel = os.path.normpath(os.path.join(WURZEL, datei_ordner, name))
        for i, (ordner, _) in enumerate(SCHICHTEN):
            if os.path.dirname(ziel) == os.path.join(WURZEL, ordner):
                return i, os.path.basename(ziel)
        return None
    treffer = wo.get(name, [])
    if not treffer:
        return None
    if rang in treffer:
        return rang, name
    # The compiler finds the nearest layer below first; only a name that exists
    # above alone is an upward include.
    unten = [i for i in treffer if i < rang]
    return (max(unten) if unten else min(treffer)), name


def kreise(kanten):
    """Strongly connected parts with more than one module (Tarjan)."""
    index, tief, stapel, auf, teile = {}, {}, [], set(), []
    zaehler = [0]

    def besuche(v):
        index[v] = tief[v] = zaehler[0]
        zaehler[0] += 1
        stapel.append(v)
        auf.add(v)
        for w in sorted(kanten.get(v, ())):
            if w not in index:
                besuche(w)
                tief[v] = min(tief[v], tief[w])
            elif w in auf:
                tief[v] = min(tief[v], index[w])
        if tief[v] == index[v]:
            teil = []
            while True:
                w = stapel.pop()
                auf.discard(w)
                teil.append(w)
                if w == v:
                    break
            if len(teil) > 1:
                teile.append(sorted(teil))

    sys.setrecursionlimit(10000)
    for v in sorted(kanten):
        if v not in index:
            besuche(v)
    return teile


def symbole(archiv):
    """Defined and needed symbols of a static library."""
    aus = subprocess.run(['nm', '--defined-only', '-g', archiv], capture_output=True, text=True, check=True).stdout
    definiert = {z.split()[-1] for z in aus.splitlines() if len(z.split()) >= 3}
    aus = subprocess.run(['nm', '-u', archiv], capture_output=True, text=True, check=True).stdout
    gebraucht = {z.split()[-1] for z in aus.splitlines() if z.strip() and ':' not in z}
    return definiert, gebraucht


def bibliotheken_pruefen(build):
    fehler = []
    archive = []
    gebaut = {}
    for ordner, _, namen in os.walk(build):
        for n in namen:
            if n.startswith('libdelvor_') and n.endswith('.a'):
                gebaut.setdefault(n, os.path.join(ordner, n))
    for ordner, ziel in SCHICHTEN:
        pfad = gebaut.get('lib' + ziel + '.a')
        if not pfad:
            fehler.append('Bibliothek fehlt: lib' + ziel + '.a')
            return fehler
        archive.append((ordner, symbole(pfad)))
    for i, (ordner, (_, gebraucht)) in enumerate(archive):
        unten = set()
        for _, (definiert, _) in archive[:i + 1]:
            unten |= definiert
        for j in range(i + 1, len(archive)):
            oben_ordner, (oben_definiert, _) = archive[j]
            for s in sorted((gebraucht - unten) & oben_definiert):
                fehler.append('Bibliothek %s braucht %s aus %s' % (ordner, s, oben_ordner))
    return fehler


def programme_pruefen():
    """Every main() outside the platform that uses a file of ours joins the
    layers; a program of nothing but Qt has none to join."""
    fehler = []
    for ordner, unterordner, namen in os.walk(WURZEL):
        unterordner[:] = [u for u in unterordner if not u.startswith('.') and u != 'platform'
                          and not os.path.exists(os.path.join(ordner, u, 'CMakeCache.txt'))]
        for n in namen:
            if not n.endswith('.cpp'):
                continue
            pfad = os.path.join(ordner, n)
            with open(pfad, encoding='utf-8', errors='replace') as d:
                text = d.read()
            eigen = re.search(r'^\s*#\s*include\s*"', text, re.M)
            if re.search(r'\bint main\(', text) and eigen and not any(v in text for v in VERBINDER):
                fehler.append('%s: main() ruft SchichtenVerbinden() nicht auf' % os.path.relpath(pfad, WURZEL))
    return fehler


def main():
    ap = argparse.ArgumentParser(description='Prüft die Schichten der Bibliotheken.')
    ap.add_argument('--liste', action='store_true', help='die Includes jeder Datei ausgeben')
    ap.add_argument('--build', help='Build-Ordner: auch die Symbole der Bibliotheken prüfen')
    args = ap.parse_args()

    wo = {}
    for i, (ordner, _) in enumerate(SCHICHTEN):
        for f in dateien(ordner):
            wo.setdefault(f, []).append(i)

    fehler = []
    kanten = {}
    for rang, (ordner, _) in enumerate(SCHICHTEN):
        for f in dateien(ordner):
            modul = ordner + '/' + os.path.splitext(f)[0]
            kanten.setdefault(modul, set())
            liste = []
            with open(os.path.join(WURZEL, ordner, f), encoding='utf-8') as d:
                for nr, zeile in enumerate(d, 1):
                    m = INCLUDE.match(zeile)
                    if not m:
                        continue
                    ziel = aufloesen(ordner, m.group(1), rang, wo)
                    if ziel is None:
                        continue
                    ziel_rang, name = ziel
                    ziel_ordner = SCHICHTEN[ziel_rang][0]
                    liste.append(ziel_ordner + '/' + name)
                    if ziel_rang > rang:
                        fehler.append('%s/%s:%d: Include nach oben: %s/%s' % (ordner, f, nr, ziel_ordner, name))
                    ziel_modul = ziel_ordner + '/' + os.path.splitext(name)[0]
                    if ziel_modul != modul:
                        kanten[modul].add(ziel_modul)
            if args.liste:
                print('%s/%s: %s' % (ordner, f, ' '.join(liste)))

    for teil in kreise(kanten):
        fehler.append('Kreis von Includes: ' + ' '.join(teil))
    fehler += programme_pruefen()
    if args.build:
        fehler += bibliotheken_pruefen(os.path.abspath(args.build))

    for z in fehler:
        print(z, file=sys.stderr)
    if fehler:
        print('Schichten verletzt: %d Fund(e).' % len(fehler), file=sys.stderr)
        return 1
    print('Schichten in Ordnung: %d Module, keine Include nach oben, kein Kreis.' % len(kanten))
    return 0


if __name__ == '__main__':
    sys.exit(main())
