#!/usr/bin/env python3
"""Whole processes against the command-line reminder program remind, as a
user meets them: each program started fresh, once per measurement.

Paths (our drivers under build/bench do what the program does on that path,
without a window):
  tag      tag_prozess FILE        the day's selection, due lines printed
  ausgabe  ausgabe_prozess FILE    the output run: moon, sun, messages, text
  editor   editor_prozess          the editor's load with archiving
  grund    leer_prozess            the floor: QtCore loaded, nothing done
Each is paired with `remind -q -r tage_<n>.rem DAY` on the same appointments.
Per round and size the two of a pair run back to back, the order
alternating from round to round; the figure is the median of the pairwise
ratios of wall time (and of CPU time, user + system). Page faults (minor
and major) come from the kernel's accounting of each child; the line per
1,000 records is the growth from the empty file. Before an editor run its
private home gets a fresh copy of the data file and no archive, its
settings kept (outside
the time). Left out everywhere: the windows, their pictures and repaints,
and the freeing of memory at the end (a driver exits once its result is
out).

usage: prozess_vergleich.py [--build build] [--sizes 1000,10000,32000,100000]
                            [--tag 2027-03-15] [--runden 15] [--pfade tag,ausgabe,editor,grund]
                            [--workload PATH]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HIER = os.path.dirname(os.path.abspath(__file__))


def lauf(befehl, umgebung, ausgabe=None):
    """Wall ms, CPU ms, page faults and the output of one whole process."""
    t0 = time.perf_counter()
    p = subprocess.Popen(befehl, stdout=subprocess.PIPE if ausgabe else subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, env=umgebung)
    text = p.stdout.read() if ausgabe else b""
    _, status, ru = os.wait4(p.pid, 0)
    wand = (time.perf_counter() - t0) * 1000
    if p.stdout:
        p.stdout.close()
    p.returncode = os.waitstatus_to_exitcode(status)
    return wand, (ru.ru_utime + ru.ru_stime) * 1000, ru.ru_minflt + ru.ru_majflt, text, p.returncode


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HIER, "..", "build"))
    ap.add_argument("--sizes", default="1000,10000,32000,100000")
    ap.add_argument("--tag", default="2027-03-15")
    ap.add_argument("--runden", type=int, default=15)
    ap.add_argument("--pfade", default="tag,ausgabe,editor,grund")
    kandidaten = [os.path.join(HIER, *[".."] * k, "shared", "bench", "workload.py") for k in (2, 3)]
    ap.add_argument("--workload", default=next((k for k in kandidaten if os.path.exists(k)), kandidaten[0]))
    a = ap.parse_args()
    if not shutil.which("remind"):
        sys.exit("remind fehlt: sudo apt-get install -y remind")
    pfade = a.pfade.split(",")
    programme = {"tag": "tag_prozess", "ausgabe": "ausgabe_prozess", "editor": "editor_prozess",
                 "grund": "leer_prozess"}
    for p in pfade:
        exe = os.path.join(a.build, "bench", programme[p])
        if not os.access(exe, os.X_OK):
            sys.exit(f"{exe} fehlt: cmake --build {a.build} --target {programme[p]}")
    groessen = [0] + [int(x) for x in a.sizes.split(",")]
    with tempfile.TemporaryDirectory() as ordner:
        subprocess.run([sys.executable, a.workload, ordner, "--sizes", a.sizes, "--day", a.tag], check=True,
                       stdout=subprocess.DEVNULL)
        # The empty file: the header alone, for the fixed cost of a process.
        with open(os.path.join(ordner, f"tage_{groessen[1]}.vrd"), "rb") as f:
            kopf = f.readline()
        with open(os.path.join(ordner, "tage_0.vrd"), "wb") as f:
            f.write(kopf)
        open(os.path.join(ordner, "tage_0.rem"), "w").close()
        with open(os.path.join(ordner, "tage_0.due"), "w") as f:
            f.write("0\n")
        home = os.path.join(ordner, "home")
        os.makedirs(home)
        umgebung = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "cfg"), LC_ALL="de_DE.UTF-8",
                        QT_QPA_PLATFORM="offscreen")

        def ours(pfad, n):
            vrd = os.path.join(ordner, f"tage_{n}.vrd")
            exe = os.path.join(a.build, "bench", programme[pfad])
            if pfad == "grund":
                return [exe]
            if pfad == "editor":
                # The settings stay; everything the load wrote goes.
                for name in os.listdir(home):
                    if name in ("Zuvrig.ini", "cfg"):
                        continue
                    voll = os.path.join(home, name)
                    if os.path.isdir(voll):
                        shutil.rmtree(voll)
                    else:
                        os.remove(voll)
                shutil.copyfile(vrd, os.path.join(home, "Delvor.vrd"))
                return [exe, "--tag", a.tag]
            return [exe, "--tag", a.tag, vrd]

        def remind(n):
            return ["remind", "-q", "-r", os.path.join(ordner, f"tage_{n}.rem"), a.tag]

        # One check of the output before timing: the day's lines must be the due ones.
        for n in groessen:
            due = int(open(os.path.join(ordner, f"tage_{n}.due")).read().strip())
            if "tag" in pfade:
                _, _, _, text, rc = lauf(ours("tag", n), umgebung, ausgabe=True)
                zeilen = text.decode("utf-8").count("\n")
                if rc != 0 or zeilen != due:
                    print(f"Achtung: tag_prozess {n}: {zeilen} Zeilen, {due} fällig erwartet (rc {rc})")

        werte = {(p, n): {"w": [], "c": [], "f": [], "rw": [], "rc": [], "rf": []} for p in pfade for n in groessen}
        for runde in range(a.runden):
            for n in groessen:
                for p in pfade:
                    befehle = [("", ours(p, n)), ("r", remind(n))]
                    if runde % 2:
                        befehle.reverse()
                    for vorsilbe, befehl in befehle:
                        if vorsilbe == "" and p == "editor":
                            befehl = ours(p, n)  # fresh home right before the run
                        w, c, f, _, _ = lauf(befehl, umgebung)
                        werte[(p, n)][vorsilbe + "w"].append(w)
                        werte[(p, n)][vorsilbe + "c"].append(c)
                        werte[(p, n)][vorsilbe + "f"].append(f)

        last = os.getloadavg()
        print(f"Tag {a.tag}; {a.runden} Runden in Paaren; Last {last[0]:.1f} / {last[1]:.1f} / {last[2]:.1f}")
        print("Ohne Fenster, Bilder, Neuzeichnen und Aufräumen am Ende; Zeit = Median der Einzelwerte, Anteil = Median der "
              "paarweisen Verhältnisse (wand / CPU)")
        namen = {"tag": "Tagesauswahl", "ausgabe": "Ausgabelauf", "editor": "Editor laden+Archiv",
                 "grund": "Grundlast (QtCore)"}
        print(f"{'Pfad':<20} {'Termine':>8} | {'uns ms':>8} {'remind ms':>9} {'Anteil':>7} | {'uns CPU':>8} "
              f"{'rem CPU':>8} {'Anteil':>7} | {'Seitenf.':>8} {'remind':>7} {'je 1000':>8}")
        for p in pfade:
            leer = statistics.median(werte[(p, 0)]["f"])
            for n in groessen:
                v = werte[(p, n)]
                anteil_w = statistics.median([x / y for x, y in zip(v["w"], v["rw"])])
                anteil_c = statistics.median([x / max(y, 0.001) for x, y in zip(v["c"], v["rc"])])
                f = statistics.median(v["f"])
                je = f"{(f - leer) / n * 1000:8.1f}" if n else f"{'-':>8}"
                print(f"{namen[p]:<20} {n:>8} | {statistics.median(v['w']):8.1f} {statistics.median(v['rw']):9.1f} "
                      f"{anteil_w:7.2f} | {statistics.median(v['c']):8.1f} {statistics.median(v['rc']):8.1f} "
                      f"{anteil_c:7.2f} | {f:8.0f} {statistics.median(v['rf']):7.0f} {je}")


if __name__ == "__main__":
    main()
