#!/usr/bin/env python3
"""Times one day's selection of our engine against the command-line reminder
program remind on the same appointments, in the same run.

Writes the workloads with ../shared/bench/workload.py (or --workload), runs
bench_tagesauswahl on every tage_<n>.vrd (in-process time, as generated and
as saved on the day) and `remind -q -r tage_<n>.rem DAY` as whole processes
(median of --runden runs), and prints both with the ratio.

usage: tagesauswahl_vergleich.py [--build build] [--sizes 1000,10000,32000,100000]
                                 [--tag 2027-03-15] [--runden 7] [--workload PATH]
"""
import argparse
import csv
import io
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HIER = os.path.dirname(os.path.abspath(__file__))


def remind_ms(rem, tag, runden):
    zeiten = []
    for _ in range(runden):
        t0 = time.perf_counter()
        subprocess.run(["remind", "-q", "-r", rem, tag], stdout=subprocess.DEVNULL, check=False)
        zeiten.append((time.perf_counter() - t0) * 1000)
    return statistics.median(zeiten), min(zeiten)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HIER, "..", "build"))
    ap.add_argument("--sizes", default="1000,10000,32000,100000")
    ap.add_argument("--tag", default="2027-03-15")
    ap.add_argument("--runden", type=int, default=7)
    # The workload generator lives in ../shared/bench beside the checkout (a
    # worktree one level deeper finds it one level further up).
    kandidaten = [os.path.join(HIER, *[".."] * k, "shared", "bench", "workload.py") for k in (2, 3)]
    ap.add_argument("--workload", default=next((k for k in kandidaten if os.path.exists(k)), kandidaten[0]))
    a = ap.parse_args()
    if not shutil.which("remind"):
        sys.exit("remind fehlt: sudo apt-get install -y remind")
    programm = os.path.join(a.build, "bench", "bench_tagesauswahl")
    if not os.access(programm, os.X_OK):
        sys.exit(f"{programm} fehlt: cmake --build {a.build} --target bench_tagesauswahl")
    with tempfile.TemporaryDirectory() as ordner:
        subprocess.run([sys.executable, a.workload, ordner, "--sizes", a.sizes, "--day", a.tag], check=True,
                       stdout=subprocess.DEVNULL)
        groessen = [int(x) for x in a.sizes.split(",")]
        vrd = [os.path.join(ordner, f"tage_{n}.vrd") for n in groessen]
        aus = subprocess.run([programm, "--csv", "--tag", a.tag, "--runden", str(a.runden)] + vrd, check=True,
                             capture_output=True, text=True).stdout
        unsere = list(csv.DictReader(io.StringIO(aus)))
        leer = os.path.join(ordner, "leer.rem")
        open(leer, "w").close()
        leer_ms, _ = remind_ms(leer, a.tag, a.runden)
        print(f"Tag {a.tag}; unsere Zeit im Prozess (Median aus {a.runden}), remind als ganzer Prozess "
              f"(Median aus {a.runden}; leere Datei {leer_ms:.1f} ms)")
        print(f"{'Termine':>8} {'fällig':>7} {'remind ms':>10} | {'erzeugt ms':>10} {'Anteil':>7} | "
              f"{'gespeichert ms':>14} {'Anteil':>7}")
        for i, n in enumerate(groessen):
            due = open(os.path.join(ordner, f"tage_{n}.due")).read().strip()
            r_ms, _ = remind_ms(os.path.join(ordner, f"tage_{n}.rem"), a.tag, a.runden)
            erzeugt = float(unsere[2 * i]["median_ms"])
            gespeichert = float(unsere[2 * i + 1]["median_ms"])
            print(f"{n:>8} {due:>7} {r_ms:>10.1f} | {erzeugt:>10.2f} {erzeugt / r_ms:>7.2f} | "
                  f"{gespeichert:>14.2f} {gespeichert / r_ms:>7.2f}")
            if unsere[2 * i]["faellig"] != due:
                print(f"  Achtung: {unsere[2 * i]['faellig']} fällig bei uns, {due} erwartet")


if __name__ == "__main__":
    main()
