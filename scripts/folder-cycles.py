#!/usr/bin/env python3
"""Lists the include cycles between the folders of src/ (or of the folder given), each folder a node
of its own (subfolders too), with one include line for every edge of a cycle. Exits 1 when one exists:

    python3 scripts/folder-cycles.py src/core
"""
import os, re, sys
from collections import defaultdict

kok = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src'))
bakilan = os.path.relpath(os.path.abspath(sys.argv[1]), kok) if len(sys.argv) > 1 else '.'
desen = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
kenarlar = defaultdict(set)
ornek = {}
for dizin, _, dosyalar in os.walk(kok):
    for ad in dosyalar:
        if not ad.endswith(('.h', '.cpp')):
            continue
        yol = os.path.join(dizin, ad)
        kaynak = os.path.relpath(dizin, kok)
        if bakilan != '.' and kaynak != bakilan and not kaynak.startswith(bakilan + os.sep):
            continue
        with open(yol, encoding='utf-8', errors='replace') as f:
            metin = f.read()
        for hedef in desen.findall(metin):
            aday = [os.path.join(kok, hedef), os.path.join(dizin, hedef)]
            bulunan = next((a for a in aday if os.path.isfile(a)), None)
            if bulunan is None:
                continue
            hedef_klasor = os.path.relpath(os.path.dirname(os.path.normpath(bulunan)), kok)
            if hedef_klasor != kaynak:
                kenarlar[kaynak].add(hedef_klasor)
                ornek.setdefault((kaynak, hedef_klasor), os.path.relpath(yol, kok) + ' -> ' + hedef)

# Tarjan's strongly connected components.
indeks, dusuk, yigin, yiginda, sayac, bilesenler = {}, {}, [], set(), [0], []
def gez(v):
    indeks[v] = dusuk[v] = sayac[0]; sayac[0] += 1
    yigin.append(v); yiginda.add(v)
    for w in kenarlar.get(v, ()):
        if w not in indeks:
            gez(w); dusuk[v] = min(dusuk[v], dusuk[w])
        elif w in yiginda:
            dusuk[v] = min(dusuk[v], indeks[w])
    if dusuk[v] == indeks[v]:
        b = []
        while True:
            w = yigin.pop(); yiginda.discard(w); b.append(w)
            if w == v: break
        if len(b) > 1: bilesenler.append(sorted(b))
sys.setrecursionlimit(10000)
for v in list(kenarlar):
    if v not in indeks: gez(v)
for b in bilesenler:
    print('cycle: ' + ', '.join(b))
    for a in b:
        for c in sorted(kenarlar[a] & set(b)):
            print('   ', ornek[(a, c)])
sys.exit(1 if bilesenler else 0)
